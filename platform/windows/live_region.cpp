// Marking a window as a live region through oleacc's property service, and the two window events
// that announce its new text. The COM interface and the identifiers are declared here from their
// documented layout, not taken from a header.
#include "platform/windows/live_region.h"

#include <objbase.h>

#include <cstdint>

namespace live_region {

namespace {

// Documented event numbers and object identifiers.
constexpr DWORD kEventNameChange = 0x800C;
constexpr DWORD kEventLiveRegionChanged = 0x8019;
constexpr LONG kClientObject = -4;
constexpr LONG kSelf = 0;

// The LiveSetting property and its "polite" value.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int32_t kPolite = 1;

// The accessibility property service: its class and the interface.
constexpr GUID kPropertyServiceClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kPropertyServiceInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

// A VARIANT holding a 32-bit integer (VT_I4): its 16 bytes as the documented layout has them.
struct IntegerVariant {
    uint16_t type = 3;
    uint16_t reserved[3] = {0, 0, 0};
    int32_t value = 0;
    int32_t unused = 0;
};
static_assert(sizeof(IntegerVariant) == 16, "a VARIANT is 16 bytes");

struct PropertyService;
// The interface's methods in their documented order, the three of IUnknown first; only
// SetHwndProp is called, the others keep their places.
struct PropertyServiceMethods {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(PropertyService*, const GUID&, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(PropertyService*);
    ULONG(STDMETHODCALLTYPE* Release)(PropertyService*);
    void* SetPropValue;
    void* SetPropServer;
    void* ClearProps;
    HRESULT(STDMETHODCALLTYPE* SetHwndProp)
    (PropertyService*, HWND window, DWORD object, DWORD child, GUID property, IntegerVariant value);
};
struct PropertyService {
    const PropertyServiceMethods* methods;
};

// The service, made on first use on this thread's apartment; null when it cannot be had.
PropertyService* Service() {
    static PropertyService* service = [] {
        PropertyService* made = nullptr;
        const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(initialised) && initialised != RPC_E_CHANGED_MODE) {
            return made;
        }
        if (FAILED(CoCreateInstance(kPropertyServiceClass, nullptr, CLSCTX_INPROC_SERVER,
                                    kPropertyServiceInterface, reinterpret_cast<void**>(&made)))) {
            made = nullptr;
        }
        return made;
    }();
    return service;
}

}  // namespace

bool MarkPolite(HWND window) {
    PropertyService* service = Service();
    if (service == nullptr) {
        return false;
    }
    IntegerVariant polite;
    polite.value = kPolite;
    return SUCCEEDED(service->methods->SetHwndProp(
        service, window, static_cast<DWORD>(kClientObject), kSelf, kLiveSettingProperty, polite));
}

void AnnounceNewText(HWND window) {
    if (!IsWindow(window)) {
        return;
    }
    MarkPolite(window);
    NotifyWinEvent(kEventNameChange, window, kClientObject, kSelf);
    NotifyWinEvent(kEventLiveRegionChanged, window, kClientObject, kSelf);
}

}  // namespace live_region
