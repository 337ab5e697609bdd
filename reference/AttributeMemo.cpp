#include "reference/AttributeMemo.h"

#include <cstring>

namespace {

// Measures a name, giving up past the limit, so a name of any length costs
// at most that many reads.
int BoundedLength(const char *name, int limit) {
    return static_cast<int>(strnlen(name, static_cast<size_t>(limit) + 1));
}

uint64_t Load8(const char *bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

uint32_t Load4(const char *bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr uint64_t odd = 0x9E3779B97F4A7C15ull;

uint64_t Step(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * odd;
    return hash ^ (hash >> 29);
}

// Mixes a name into the hash a word at a time, the last word overlapping the
// one before where the length is not a multiple of it. Styling looks a pair
// up for every attribute it meets: a loop and a multiplication per byte made
// the lookup cost as much as styling the rest of a short attribute, the most
// of a page dense with tags. The length goes in too, so that "ab" + "c" and
// "a" + "bc" mix apart.
uint64_t Mix(uint64_t hash, const char *bytes, int length) {
    hash = Step(hash, static_cast<uint64_t>(length));
    if (length >= 8) {
        for (int i = 0; i + 8 < length; i += 8)
            hash = Step(hash, Load8(bytes + i));
        return Step(hash, Load8(bytes + length - 8));
    }
    if (length >= 4)
        return Step(hash, (static_cast<uint64_t>(Load4(bytes)) << 32) | Load4(bytes + length - 4));
    uint64_t word = 0;
    for (int i = 0; i < length; ++i)
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    return Step(hash, word);
}

// The same loads compare a name with the one held: no call for a few bytes.
bool SameBytes(const char *a, const char *b, int length) {
    if (length >= 8) {
        for (int i = 0; i + 8 < length; i += 8)
            if (Load8(a + i) != Load8(b + i))
                return false;
        return Load8(a + length - 8) == Load8(b + length - 8);
    }
    if (length >= 4)
        return Load4(a) == Load4(b) && Load4(a + length - 4) == Load4(b + length - 4);
    for (int i = 0; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

bool AttributeMemo::MakeKey(const char *tag, const char *attribute, Key &key) {
    key.tag = tag;
    key.attribute = attribute;
    key.tagLength = BoundedLength(tag, maxNameLength);
    key.attributeLength = BoundedLength(attribute, maxNameLength);
    if (key.tagLength > maxNameLength || key.attributeLength > maxNameLength)
        return false;
    const uint64_t hash = Mix(Mix(0, tag, key.tagLength), attribute, key.attributeLength);
    key.hash = static_cast<uint32_t>(hash ^ (hash >> 32));
    return true;
}
bool AttributeMemo::Matches(const Entry &entry, const Key &key) const {
    return entry.hash == key.hash && entry.tagLength == key.tagLength &&
           entry.attributeLength == key.attributeLength &&
           SameBytes(&names[entry.offset], key.tag, key.tagLength) &&
           SameBytes(&names[entry.offset + key.tagLength], key.attribute, key.attributeLength);
}

AttributeMemo::Answer AttributeMemo::Find(const char *tag, const char *attribute) const {
    Key key;
    if (slots.empty() || !MakeKey(tag, attribute, key))
        return Answer::Unknown;
    // The mask wraps the probe from slot 8191 to 0. An empty slot must exist to end the search,
    // and the limit of 4096 entries guarantees one.
    for (uint32_t slot = key.hash & (slotCount - 1);; slot = (slot + 1) & (slotCount - 1)) {
        const uint32_t index = slots[slot];
        if (index == 0)
            return Answer::Unknown;
        const Entry &entry = entries[index - 1];
        if (Matches(entry, key))
            return entry.found ? Answer::Found : Answer::NotFound;
    }
}

void AttributeMemo::Remember(const char *tag, const char *attribute, bool found) noexcept {
    Key key;
    if (Size() >= maxEntries || !MakeKey(tag, attribute, key) || Find(tag, attribute) != Answer::Unknown)
        return;
    const size_t namesBefore = names.size();
    try {
        if (slots.empty())
            slots.assign(slotCount, 0);
        names.insert(names.end(), tag, tag + key.tagLength);
        names.insert(names.end(), attribute, attribute + key.attributeLength);
        entries.push_back(Entry{key.hash, static_cast<uint32_t>(namesBefore), static_cast<uint8_t>(key.tagLength),
                                static_cast<uint8_t>(key.attributeLength), found});
    } catch (...) {
        // The characters may be in before entries fails to grow; cutting them off leaves no bytes
        // without an owner. No slot has been written yet, so Find cannot see the failed entry.
        names.resize(namesBefore);
        return;
    }
    uint32_t slot = key.hash & (slotCount - 1);
    while (slots[slot] != 0)
        slot = (slot + 1) & (slotCount - 1);
    // The size after push_back is already the new index plus one: the first entry stores 1.
    slots[slot] = static_cast<uint32_t>(entries.size());
}

void AttributeMemo::Clear() noexcept {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<Entry>().swap(entries);
    std::vector<char>().swap(names);
    std::vector<uint32_t>().swap(slots);
}
