// The XP look's records: a small list searched by window handle.
#include "xp_look/restyled_windows.h"

#include <algorithm>

namespace quorvane {

XpLookRecords& XpLookRecords::Instance() {
    // A function-local static, so every caller shares one list, built on the first call.
    static XpLookRecords records;
    return records;
}

bool XpLookRecords::Add(const XpLookRecord& record) {
    // Refusing a handle that is already present keeps one record per window. The push_back that
    // follows can throw std::bad_alloc.
    if (Find(record.window).has_value()) {
        return false;
    }
    records_.push_back(record);
    return true;
}

std::optional<XpLookRecord> XpLookRecords::Find(HWND window) const {
    auto found =
        std::find_if(records_.begin(), records_.end(),
                     [window](const XpLookRecord& record) { return record.window == window; });
    if (found == records_.end()) {
        return std::nullopt;
    }
    // Returns a copy; a change reaches the list only through Update.
    return *found;
}

bool XpLookRecords::Update(const XpLookRecord& record) {
    for (XpLookRecord& existing : records_) {
        if (existing.window == record.window) {
            // The whole stored record is replaced, not merged with the new one.
            existing = record;
            return true;
        }
    }
    return false;
}

bool XpLookRecords::Remove(HWND window) {
    auto found =
        std::find_if(records_.begin(), records_.end(),
                     [window](const XpLookRecord& record) { return record.window == window; });
    if (found == records_.end()) {
        return false;
    }
    records_.erase(found);
    return true;
}

// Returns a copy of the handles, so a caller can Remove records while walking it.
std::vector<HWND> XpLookRecords::Windows() const {
    std::vector<HWND> windows;
    windows.reserve(records_.size());
    for (const XpLookRecord& record : records_) {
        windows.push_back(record.window);
    }
    return windows;
}

}  // namespace quorvane
