/*
 * Replaces the global operator new and delete so that one chosen allocation can be made to fail.
 * The forms defined here go through Allocate and Free, which keep the count of live blocks; a
 * FailingAllocation only sets and clears the shared state they read. That state is global and
 * unlocked, so use one such object at a time, on one thread.
 */
#include "tests/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

bool armed = false;
bool reached = false;
size_t count = 0;
size_t failAtCount = 0;
long live = 0;

void *Allocate(size_t size) {
    // Only armed calls are counted, and just one fails: with failAtCount 3 the third throws and
    // the fourth succeeds.
    if (armed && ++count == failAtCount) {
        reached = true;
        throw std::bad_alloc();
    }
    // malloc(0) may answer null, which would pass for exhausted memory.
    void *memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    ++live;
    return memory;
}

void Free(void *memory) {
    if (memory) {
        --live;
        std::free(memory);
    }
}

}  // namespace

FailingAllocation::FailingAllocation(size_t failAt) {
    armed = true;
    reached = false;
    count = 0;
    failAtCount = failAt;
}

FailingAllocation::~FailingAllocation() {
    Stop();
}

bool FailingAllocation::Reached() const {
    return reached;
}

void FailingAllocation::Stop() {
    // Leaves reached alone, so Reached still answers after counting stops.
    armed = false;
}

long LiveAllocations() {
    return live;
}

void *operator new(size_t size) {
    return Allocate(size);
}

void *operator new[](size_t size) {
    return Allocate(size);
}

void operator delete(void *memory) noexcept {
    Free(memory);
}

void operator delete[](void *memory) noexcept {
    Free(memory);
}

void operator delete(void *memory, size_t) noexcept {
    Free(memory);
}

void operator delete[](void *memory, size_t) noexcept {
    Free(memory);
}

// The library's nothrow forms (std::stable_sort's buffer, for one) must come
// from the same heap as the others, since every form is freed by the
// replacements above; a failure answers null, as theirs does.
void *operator new(size_t size, const std::nothrow_t &) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void *operator new[](size_t size, const std::nothrow_t &) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void *memory, const std::nothrow_t &) noexcept {
    Free(memory);
}

void operator delete[](void *memory, const std::nothrow_t &) noexcept {
    Free(memory);
}
