// The choices of a differential fuzz target: the input's bytes, then, once
// they run out, a generator seeded with them, so that a short input still
// makes a whole session.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzChoices {
public:
    FuzzChoices(const uint8_t *data, size_t size) : data(data), size(size) {
        for (size_t i = 0; i < size; ++i)
            seed = (seed ^ data[i]) * 16777619u;
    }
    uint32_t Byte() {
        if (used < size)
            return data[used++];
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    }
    uint32_t Below(uint32_t count) { return count ? (Byte() | Byte() << 8) % count : 0; }

private:
    const uint8_t *data;
    size_t size;
    size_t used = 0;
    uint32_t seed = 2166136261u;
};
