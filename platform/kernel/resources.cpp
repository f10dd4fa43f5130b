// FindResourceA, LoadResource, LockResource and SizeofResource over the embedded .ico resources.
// Each embedded icon appears as the system lays icons out in an executable: one RT_GROUP_ICON
// directory under the icon's name and one RT_ICON image per size, numbered from 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/kernel32.h"
#include "platform/api/resources.h"
#include "platform/kernel/embedded_resources.h"
#include "platform/kernel/failed_call.h"

namespace {

// An .ico header is 6 bytes: reserved, type and count. Each file entry is 16 bytes. Each group
// entry is 14: the same first 12 bytes, with a 2-byte image number in place of the 4-byte offset.
constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;
// A handle is this value plus four times the record's index; RecordOf refuses anything below it or
// off the step of four.
constexpr uintptr_t kFirstHandle = 0x00D00010;

struct ResourceRecord {
    WORD type = 0;
    std::string name;  // empty for a numbered resource
    WORD id = 0;
    // For a group, bytes points into ownedBytes; for an image, it points into the embedded file
    // itself.
    std::vector<uint8_t> ownedBytes;  // the group directories built here
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

// Little-endian. The top byte is widened to unsigned first, so shifting it by 24 cannot overflow
// an int.
uint32_t Read32(const uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Adds one embedded .ico file as a group directory and its images; a malformed file adds nothing.
void AddIconFile(std::vector<std::unique_ptr<ResourceRecord>>& records, const std::string& name,
                 const uint8_t* file, size_t size, WORD& nextIconId) {
    // An .ico file starts with a zero reserved word and the type 1, both little-endian.
    if (size < kDirectoryHeaderSize || file[0] != 0 || file[1] != 0 || file[2] != 1 ||
        file[3] != 0) {
        return;
    }
    const size_t count = file[4] | file[5] << 8;
    // For example, 2 images need at least 6 + 2 × 16 = 38 bytes of directory.
    if (count == 0 || size < kDirectoryHeaderSize + count * kFileEntrySize) {
        return;
    }
    auto group = std::make_unique<ResourceRecord>();
    // 14 is RT_GROUP_ICON, and the 3 below is RT_ICON.
    group->type = 14;
    group->name = name;
    group->ownedBytes.assign(file, file + kDirectoryHeaderSize);
    std::vector<std::unique_ptr<ResourceRecord>> images;
    for (size_t index = 0; index < count; ++index) {
        const uint8_t* entry = file + kDirectoryHeaderSize + index * kFileEntrySize;
        const uint32_t imageSize = Read32(entry + 8);
        const uint32_t offset = Read32(entry + 12);
        // offset is checked first so that size - offset cannot wrap. With size 100 and offset 90,
        // an image of 20 bytes is refused.
        if (offset > size || imageSize > size - offset) {
            // Returning here adds neither the group nor any image built so far.
            return;
        }
        auto image = std::make_unique<ResourceRecord>();
        image->type = 3;
        // Image numbers run on across all icon files, so the second file's first image follows the
        // first file's last.
        image->id = nextIconId++;
        image->bytes = file + offset;
        image->size = imageSize;
        // The group entry is the file's entry with the image's number in place of its offset.
        group->ownedBytes.insert(group->ownedBytes.end(), entry, entry + 12);
        group->ownedBytes.push_back(static_cast<uint8_t>(image->id & 0xFF));
        group->ownedBytes.push_back(static_cast<uint8_t>(image->id >> 8));
        images.push_back(std::move(image));
    }
    // Taken only after the last insert, because each insert may move ownedBytes' buffer.
    group->bytes = group->ownedBytes.data();
    group->size = group->ownedBytes.size();
    static_assert(kDirectoryHeaderSize + kGroupEntrySize == 20);
    // Records are only ever appended, so an index, and with it a handle, stays valid.
    records.push_back(std::move(group));
    for (auto& image : images) {
        records.push_back(std::move(image));
    }
}

// Built on first use, after every static registration has run.
std::vector<std::unique_ptr<ResourceRecord>>& Records(const std::vector<std::string>& names) {
    // Records sit behind unique_ptr, so the pointers RecordOf hands out survive the vector
    // growing.
    static std::vector<std::unique_ptr<ResourceRecord>> records;
    static size_t seen = 0;
    static WORD nextIconId = 1;
    // seen counts the names already handled, so each call adds only resources registered since the
    // previous one.
    for (; seen < names.size(); ++seen) {
        const layer::kernel::EmbeddedResource* resource =
            layer::kernel::FindEmbeddedResource(names[seen]);
        if (resource != nullptr) {
            AddIconFile(records, resource->name, resource->bytes, resource->size, nextIconId);
        }
    }
    return records;
}

std::vector<std::unique_ptr<ResourceRecord>>& AllRecords() {
    return Records(layer::kernel::EmbeddedResourceNames());
}

// Ignores case like the registry's comparison. Both strings must end at the same place, so "ICON"
// does not match "ICONS".
bool SameName(const std::string& a, const char* b) {
    size_t index = 0;
    for (; index < a.size() && b[index] != '\0'; ++index) {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (upper(a[index]) != upper(b[index])) {
            return false;
        }
    }
    return index == a.size() && b[index] == '\0';
}

ResourceRecord* RecordOf(HRSRC resource) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(resource);
    auto& records = AllRecords();
    // For example, kFirstHandle + 8 gives index 2. A handle between steps or past the last record
    // is refused.
    if (value < kFirstHandle || (value - kFirstHandle) % 4 != 0 ||
        (value - kFirstHandle) / 4 >= records.size()) {
        return nullptr;
    }
    return records[(value - kFirstHandle) / 4].get();
}

}  // namespace

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) try {
    // Resources are found only for a null module or the handle that GetModuleHandleA(nullptr)
    // gives.
    if (module != nullptr && module != GetModuleHandleA(nullptr)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& records = AllRecords();
    bool typeFound = false;
    for (size_t index = 0; index < records.size(); ++index) {
        const ResourceRecord& record = *records[index];
        // A type given as a string never matches, so it ends in ERROR_RESOURCE_TYPE_NOT_FOUND.
        if (!IS_INTRESOURCE(type) ||
            record.type != static_cast<WORD>(reinterpret_cast<uintptr_t>(type))) {
            continue;
        }
        typeFound = true;
        // A numbered name finds only images, which have no name. A string name finds only groups,
        // compared through SameName.
        const bool matches =
            IS_INTRESOURCE(name)
                ? record.name.empty() &&
                      record.id == static_cast<WORD>(reinterpret_cast<uintptr_t>(name))
                : !record.name.empty() && SameName(record.name, name);
        if (matches) {
            return reinterpret_cast<HRSRC>(kFirstHandle + index * 4);
        }
    }
    // The type error is set only when no record of that type exists at all.
    SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
} catch (...) {
    return layer::FailedCall<HRSRC>(nullptr);
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) try {
    const ResourceRecord* record = RecordOf(resource);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Resources stay loaded for the life of the process; the handle is the data's address.
    return const_cast<uint8_t*>(record->bytes);
} catch (...) {
    return layer::FailedCall<HGLOBAL>(nullptr);
}

// The HGLOBAL from LoadResource already is the data's address.
LPVOID WINAPI LockResource(HGLOBAL data) try { return data; } catch (...) {
    return layer::FailedCall<LPVOID>(nullptr);
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) try {
    const ResourceRecord* record = RecordOf(resource);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // For a group, the size is 6 bytes plus 14 per image, so three images give 48.
    return static_cast<DWORD>(record->size);
} catch (...) {
    return layer::FailedCall<DWORD>(0);
}
