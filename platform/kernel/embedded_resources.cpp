// The registry of resources embedded at build time.
#include "platform/kernel/embedded_resources.h"

#include <string>
#include <vector>

#include "common/invariant.h"

namespace layer::kernel {

namespace {

// Filled by static constructors of other translation units, so it is built on first use.
std::vector<EmbeddedResource>& Registry() {
    // A function-local static is built on its first call, so registrations from other units'
    // static constructors never find it unconstructed.
    static std::vector<EmbeddedResource> registry;
    return registry;
}

// Compares ASCII without regard to case, so "icon.ICO" matches "ICON.ico". Bytes outside a to z
// compare as they are.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t index = 0; index < a.size(); ++index) {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (upper(a[index]) != upper(b[index])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void RegisterEmbeddedResource(const EmbeddedResource& resource) {
    CHECK_INVARIANT(resource.name != nullptr && (resource.bytes != nullptr || resource.size == 0),
                    "RegisterEmbeddedResource: a resource without a name or bytes");
    // A name already registered, in any case, is replaced where it stands. The last registration
    // wins, and the order stays that of the first.
    for (EmbeddedResource& existing : Registry()) {
        if (SameName(existing.name, resource.name)) {
            existing = resource;
            return;
        }
    }
    Registry().push_back(resource);
}

// Returns the first match or null; the pointer points into the registry.
const EmbeddedResource* FindEmbeddedResource(std::string_view name) {
    for (const EmbeddedResource& resource : Registry()) {
        if (SameName(resource.name, name)) {
            return &resource;
        }
    }
    return nullptr;
}

// The names are copied in registration order.
std::vector<std::string> EmbeddedResourceNames() {
    std::vector<std::string> names;
    for (const EmbeddedResource& resource : Registry()) {
        names.emplace_back(resource.name);
    }
    return names;
}

}  // namespace layer::kernel
