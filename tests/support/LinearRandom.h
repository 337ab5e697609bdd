// A small linear congruential generator for generated test input and
// benchmark corpora: the same seed gives the same numbers everywhere, which
// the standard library's distributions, differing between implementations,
// do not.
#pragma once

#include <cstdint>

class LinearRandom {
public:
    explicit LinearRandom(uint32_t seed) : state(seed) {}
    // A number below bound, which must not be 0.
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }

private:
    uint32_t state;
};
