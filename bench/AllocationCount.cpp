/*
 * Replaces the global operator new and delete with malloc and free, counting each request in one
 * atomic total; a caller subtracts two readings.
 */
#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocations{0};

void *Allocate(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like failure, so an empty request takes one
    // byte.
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

size_t AllocationCount() {
    return allocations.load();
}

void *operator new(size_t size) {
    return Allocate(size);
}

void *operator new[](size_t size) {
    return Allocate(size);
}

void operator delete(void *memory) noexcept {
    std::free(memory);
}

void operator delete[](void *memory) noexcept {
    std::free(memory);
}

void operator delete(void *memory, size_t) noexcept {
    std::free(memory);
}

void operator delete[](void *memory, size_t) noexcept {
    std::free(memory);
}
