// ObjectTable: handle issue, checked lookup, deferred deletion and the live count; the live DC and
// the font description behind a handle.
#include "platform/gdi/object_table.h"

#include <vector>

#include "common/invariant.h"
#include "platform/api/kernel32.h"
#include "platform/gdi/diagnostics.h"

namespace layer::gdi {

namespace {

// The handle's pointer value, read as an integer, is the key under which the table stores the
// object.
uintptr_t Key(HGDIOBJ handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

// A handle counts as used when it is the brush, pen, font or bitmap of the given state; no other
// field of the state is compared.
bool StateUses(const DrawingState& state, HGDIOBJ handle) {
    return state.brush == handle || state.pen == handle || state.font == handle ||
           state.bitmap == handle;
}

}  // namespace

HGDIOBJ ObjectTable::Add(std::unique_ptr<GdiObject> object) {
    // Handles step by four so that they look like the aligned values Windows hands out; the
    // counter only grows, so a handle is never issued twice.
    const uintptr_t key = nextHandle_;
    // Handles step by four from the starting value, so consecutive objects get handles four apart,
    // for example 0x00A00010 and then 0x00A00014.
    nextHandle_ += 4;
    // If the addition wraps around, nextHandle_ ends up at or below key, which this check catches
    // before a handle could be issued twice.
    CHECK_INVARIANT(nextHandle_ > key, "gdi: the handle counter ran out");
    // Because the counter only grows, key is never already present and emplace always inserts.
    objects_.emplace(key, std::move(object));
    return reinterpret_cast<HGDIOBJ>(key);
}

GdiObject* ObjectTable::Find(HGDIOBJ handle) const {
    auto found = objects_.find(Key(handle));
    return found == objects_.end() ? nullptr : found->second.get();
}

void ObjectTable::Remove(HGDIOBJ handle) {
    objects_.erase(Key(handle));
}

// Stock objects are skipped, so the count covers only objects the program created and has not yet
// deleted.
size_t ObjectTable::LiveCount() const {
    size_t count = 0;
    for (const auto& [key, object] : objects_) {
        if (!object->stock) {
            ++count;
        }
    }
    return count;
}

void ObjectTable::ForEachDeviceContext(
    const std::function<void(HDC, DeviceContext&)>& visit) const {
    for (const auto& [key, object] : objects_) {
        if (object->Kind() == ObjectKind::DeviceContext) {
            visit(reinterpret_cast<HDC>(key), *static_cast<DeviceContextObject*>(object.get())->dc);
        }
    }
}

bool ObjectTable::IsInUse(HGDIOBJ handle) const {
    bool used = false;
    // Every DC is visited without stopping early, and both its current state and each of its saved
    // states are checked, so a pen kept only in a saved state still counts as in use.
    ForEachDeviceContext([&](HDC, DeviceContext& dc) {
        if (StateUses(dc.State(), handle)) {
            used = true;
        }
        for (const DrawingState& saved : dc.SavedStates()) {
            if (StateUses(saved, handle)) {
                used = true;
            }
        }
    });
    return used;
}

// Keys are gathered first and erased afterwards, because erasing during the walk would invalidate
// the iterator of the loop over objects_.
void ObjectTable::CollectPending() {
    std::vector<uintptr_t> unused;
    for (const auto& [key, object] : objects_) {
        if (object->deletePending && !IsInUse(reinterpret_cast<HGDIOBJ>(key))) {
            unused.push_back(key);
        }
    }
    for (uintptr_t key : unused) {
        objects_.erase(key);
    }
}

ObjectTable& Objects() {
    // The table is allocated once and never destroyed.
    static ObjectTable* table = new ObjectTable();
    return *table;
}

size_t LiveObjectCount() {
    return Objects().LiveCount();
}

DeviceContext* LookupDC(HDC dc) {
    // FindAs checks the kind before casting, so a live handle of another kind, such as a brush,
    // gives null here.
    auto* object = Objects().FindAs<DeviceContextObject>(dc, ObjectKind::DeviceContext);
    return object != nullptr ? object->dc.get() : nullptr;
}

DeviceContext* CheckedDC(HDC dc) {
    DeviceContext* context = LookupDC(dc);
    if (context == nullptr) {
        // LookupDC by itself leaves the last error alone; only this checked form sets it.
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return context;
}

const LOGFONTA* FontLogFont(HFONT font) {
    FontObject* object = Objects().FindAs<FontObject>(font, ObjectKind::Font);
    return object != nullptr ? &object->font : nullptr;
}

}  // namespace layer::gdi
