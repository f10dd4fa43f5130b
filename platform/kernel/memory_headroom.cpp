// Asking the system for address space without taking it.
#include "platform/kernel/memory_headroom.h"

#include <sys/mman.h>

namespace layer {
namespace {

bool memoryRefused = false;

// An inaccessible mapping counts against the address-space limit like any other but touches no
// memory.
void* Reserve(size_t bytes) {
    void* memory =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

// The address space kept back for a last message box, taken with the first question about
// headroom and given up with the first answer that there is too little.
struct Cushion {
    bool taken = false;
    void* memory = nullptr;
};

Cushion& TheCushion() {
    static Cushion cushion;
    return cushion;
}

}  // namespace

bool HasHeadroom(size_t bytes) {
    Cushion& cushion = TheCushion();
    if (!cushion.taken) {
        cushion.taken = true;
        cushion.memory = Reserve(kMessageBoxCushion);
    }
    void* probe = memoryRefused ? nullptr : Reserve(bytes);
    if (probe == nullptr) {
        ReleaseCushion();
        return false;
    }
    munmap(probe, bytes);
    return true;
}

void ReleaseCushion() {
    Cushion& cushion = TheCushion();
    if (cushion.memory != nullptr) {
        munmap(cushion.memory, kMessageBoxCushion);
        cushion.memory = nullptr;
    }
}

void RefuseMemory(bool refused) {
    memoryRefused = refused;
}

bool MemoryRefused() {
    return memoryRefused;
}

}  // namespace layer
