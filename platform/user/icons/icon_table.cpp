// The table of live icon objects.
#include "platform/user/icons/icon_table.h"

#include "common/invariant.h"
#include "platform/api/kernel32.h"
#include "platform/api/resources.h"

namespace layer::user {

// A function-local static, so the one table is built on first use and every caller shares it and
// its handle counter.
IconTable& IconTable::Instance() {
    static IconTable table;
    return table;
}

HICON IconTable::Add(IconImage image, bool shared, std::vector<IconImage> family) {
    CHECK_INVARIANT(image.width > 0 && image.height > 0 &&
                        image.argb.size() ==
                            static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
                    "IconTable::Add: an icon of %d x %d holds %zu pixels", image.width,
                    image.height, image.argb.size());
    // The counter only grows, by 4 per icon, so a removed icon's value is never issued again and a
    // stale handle misses in Find; the first two handles are 0x00C00010 and 0x00C00014.
    const uintptr_t value = nextHandle_;
    nextHandle_ += 4;
    icons_.emplace(value, Entry{std::move(image), shared, std::move(family)});
    return reinterpret_cast<HICON>(value);
}

// Find, FamilyOf and IsShared look up by the handle's integer value; a null or stale handle misses
// and yields null, an empty family or false.
const IconImage* IconTable::Find(HICON icon) const {
    auto found = icons_.find(reinterpret_cast<uintptr_t>(icon));
    return found != icons_.end() ? &found->second.image : nullptr;
}

std::vector<IconImage> IconTable::FamilyOf(HICON icon) const {
    auto found = icons_.find(reinterpret_cast<uintptr_t>(icon));
    return found != icons_.end() ? found->second.family : std::vector<IconImage>{};
}

bool IconTable::IsShared(HICON icon) const {
    auto found = icons_.find(reinterpret_cast<uintptr_t>(icon));
    return found != icons_.end() && found->second.shared;
}

bool IconTable::Remove(HICON icon) {
    return icons_.erase(reinterpret_cast<uintptr_t>(icon)) != 0;
}

// The last error is set only on a miss; a found icon leaves it untouched.
const IconImage* FindIconOrFail(HICON icon) {
    const IconImage* image = IconTable::Instance().Find(icon);
    if (image == nullptr) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    }
    return image;
}

}  // namespace layer::user
