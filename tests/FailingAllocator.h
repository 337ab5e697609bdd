// Makes the n-th allocation through operator new fail with std::bad_alloc, so
// that a test can let every allocation of one call fail in turn. Counting
// starts when a FailingAllocation is made and stops when it goes; outside one
// every allocation succeeds. Live blocks are counted too, to find leaks.
//
//   for (size_t n = 1;; ++n) {
//       FailingAllocation failure(n);
//       const int result = Call();
//       if (!failure.Reached()) break;  // the call made fewer than n allocations
//       ...                              // what a failed call must leave behind
//   }
#pragma once

#include <cstddef>

class FailingAllocation {
public:
    explicit FailingAllocation(size_t failAt);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;

    // Whether the n-th allocation was asked for (and failed).
    bool Reached() const;
    // Stops counting before the object goes, for checks that allocate.
    void Stop();
};

// Blocks allocated through operator new and not yet freed, over the whole program.
long LiveAllocations();
