// Counts the allocations the benchmark program makes through operator new, so
// that a benchmark can report how many a styling run needs. SQLite allocates
// with its own functions and is not counted.
#pragma once

#include <cstddef>

size_t AllocationCount();
