// The class table and the Win32 functions on classes.
#include "platform/kernel/failed_call.h"
#include "platform/user/window_class.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/api/kernel32.h"
#include "platform/user/controls/system_classes.h"
#include "platform/user/window.h"

namespace layer::user {

namespace {

// Classes are kept in registration order and shared with windows through shared_ptr. A record a
// window holds stays alive even after UnregisterClassA drops it from the list.
struct ClassTable {
    std::vector<std::shared_ptr<WindowClass>> classes;
    // Each successful Register takes the next value. Unregistering a class does not hand its atom
    // back.
    ATOM nextAtom = 0xC000;
};

// A function-local static, so the table exists before the first registration whatever the order of
// static initialisation.
ClassTable& Classes() {
    static ClassTable table;
    return table;
}

// Compares byte by byte with std::tolower in the current C locale, after checking the lengths. For
// example, "Button" matches "BUTTON" but not "Buttons".
bool SameName(const std::string& a, const char* b) {
    size_t length = std::char_traits<char>::length(b);
    if (a.size() != length) {
        return false;
    }
    for (size_t index = 0; index < length; ++index) {
        if (std::tolower(static_cast<unsigned char>(a[index])) !=
            std::tolower(static_cast<unsigned char>(b[index]))) {
            return false;
        }
    }
    return true;
}

ATOM Register(const WNDCLASSEXA& description) {
    // The name and procedure must be present and both extra-byte counts must lie in 0..40000. Each
    // failure sets ERROR_INVALID_PARAMETER and returns 0, the failure value of both public
    // register calls.
    if (description.lpszClassName == nullptr || description.lpfnWndProc == nullptr ||
        description.cbClsExtra < 0 || description.cbWndExtra < 0 ||
        description.cbWndExtra > 40000 || description.cbClsExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An atom given in place of a name, or an empty name, cannot name a new class.
    if (IS_INTRESOURCE(description.lpszClassName) || description.lpszClassName[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // FindClass compares names without regard to case, so "Edit" and "EDIT" clash. This call also
    // triggers the one-time system class registration.
    if (FindClass(description.lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = description.lpszClassName;
    windowClass->atom = Classes().nextAtom++;
    windowClass->style = description.style;
    windowClass->procedure = description.lpfnWndProc;
    windowClass->classExtraBytes = description.cbClsExtra;
    windowClass->windowExtraBytes = description.cbWndExtra;
    windowClass->instance = description.hInstance;
    windowClass->icon = description.hIcon;
    windowClass->smallIcon = description.hIconSm;
    windowClass->cursor = description.hCursor;
    windowClass->background = description.hbrBackground;
    // The class is appended only after every field is set, so a lookup never sees a half-filled
    // record.
    Classes().classes.push_back(windowClass);
    return windowClass->atom;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom) {
    if (nameOrAtom == nullptr) {
        return nullptr;
    }
    // The layer's own classes exist before any lookup; the flag is set first because their
    // registration looks names up too.
    static bool systemClassesRegistered = false;
    if (!systemClassesRegistered) {
        systemClassesRegistered = true;
        RegisterSystemClasses();
    }
    for (const auto& windowClass : Classes().classes) {
        // An integer-resource value is matched against atoms, anything else against names. The
        // first match in registration order wins.
        if (IS_INTRESOURCE(nameOrAtom)) {
            if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(nameOrAtom))) {
                return windowClass;
            }
        } else if (SameName(windowClass->name, nameOrAtom)) {
            return windowClass;
        }
    }
    return nullptr;
}

bool RegisterSystemClass(const WNDCLASSEXA& windowClass) {
    // An existing class of the same name counts as success, so registering a system class twice is
    // not an error. Calls made from RegisterSystemClasses reach FindClass with the flag already
    // set, so they do not recurse.
    return FindClass(windowClass.lpszClassName) != nullptr || Register(windowClass) != 0;
}

}  // namespace layer::user

using namespace layer::user;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) try {
    // Only the exact WNDCLASSEXA size is accepted. Any exception escaping Register goes to
    // FailedCall with 0 as the result.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*windowClass);
} catch (...) {
    return layer::FailedCall<ATOM>(0);
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) try {
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Value-initialised, so fields WNDCLASSA lacks, such as hIconSm, stay null.
    WNDCLASSEXA extended{};
    extended.cbSize = sizeof(extended);
    extended.style = windowClass->style;
    extended.lpfnWndProc = windowClass->lpfnWndProc;
    extended.cbClsExtra = windowClass->cbClsExtra;
    extended.cbWndExtra = windowClass->cbWndExtra;
    extended.hInstance = windowClass->hInstance;
    extended.hIcon = windowClass->hIcon;
    extended.hCursor = windowClass->hCursor;
    extended.hbrBackground = windowClass->hbrBackground;
    extended.lpszMenuName = windowClass->lpszMenuName;
    extended.lpszClassName = windowClass->lpszClassName;
    return Register(extended);
} catch (...) {
    return layer::FailedCall<ATOM>(0);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) try {
    // The instance argument is ignored, so a class is matched by name or atom alone.
    std::shared_ptr<WindowClass> windowClass = FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // A class whose windowCount is above zero stays registered.
    if (windowClass->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // Only the table's reference goes. Any shared_ptr still held elsewhere keeps the record alive.
    std::erase(Classes().classes, windowClass);
    return TRUE;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

BOOL WINAPI GetClassInfoExA(HINSTANCE, LPCSTR className, LPWNDCLASSEXA out) try {
    std::shared_ptr<WindowClass> windowClass = FindClass(className);
    if (windowClass == nullptr || out == nullptr) {
        SetLastError(windowClass == nullptr ? ERROR_CLASS_DOES_NOT_EXIST : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The menu name is not stored, so it comes back null. The class name handed back is the
    // caller's own pointer, which may be an atom rather than text. The function's result is the
    // class atom.
    out->style = windowClass->style;
    out->lpfnWndProc = windowClass->procedure;
    out->cbClsExtra = windowClass->classExtraBytes;
    out->cbWndExtra = windowClass->windowExtraBytes;
    out->hInstance = windowClass->instance;
    out->hIcon = windowClass->icon;
    out->hCursor = windowClass->cursor;
    out->hbrBackground = windowClass->background;
    out->lpszMenuName = nullptr;
    out->lpszClassName = className;
    out->hIconSm = windowClass->smallIcon;
    return windowClass->atom;
} catch (...) {
    return layer::FailedCall<BOOL>(FALSE);
}

int WINAPI GetClassNameA(HWND handle, LPSTR name, int size) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    // A null or empty buffer fails without anything being written.
    if (name == nullptr || size <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string& className = window->windowClass->name;
    // Copies at most size - 1 bytes and always terminates the result. For example, "Button" into a
    // 4-byte buffer gives "But" and returns 3.
    size_t copied = std::min(className.size(), static_cast<size_t>(size - 1));
    std::copy_n(className.data(), copied, name);
    name[copied] = '\0';
    return static_cast<int>(copied);
} catch (...) {
    return layer::FailedCall<int>(0);
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND handle, int index) try {
    Window* window = LookupWindowOrFail(handle);
    if (window == nullptr) {
        return 0;
    }
    const WindowClass& windowClass = *window->windowClass;
    // Only these five indexes are answered. Extra class bytes and every other index give
    // ERROR_INVALID_INDEX.
    switch (index) {
        case GCL_STYLE:
            return windowClass.style;
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(windowClass.cursor);
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(windowClass.background);
        case GCLP_HICON:
            return reinterpret_cast<ULONG_PTR>(windowClass.icon);
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(windowClass.procedure);
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
} catch (...) {
    return layer::FailedCall<ULONG_PTR>(0);
}

DWORD WINAPI GetClassLongA(HWND handle, int index) try {
    // The pointer-sized value is cut to 32 bits.
    return static_cast<DWORD>(GetClassLongPtrA(handle, index));
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}
