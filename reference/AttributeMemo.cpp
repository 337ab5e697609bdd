/*
 * Keeps answers for name pairs in an open-addressed hash table. The names vector holds the
 * characters of tag and attribute back to back, entries records where they lie, and slots leads
 * from a hash to an entry. Find and Remember build the same key and probe in the same order, so a
 * pair is met where it was put. Entries are not removed singly, which keeps the probe chains
 * unbroken.
 */
#include "reference/AttributeMemo.h"

#include <cstring>

namespace {

// Measures a name, giving up past the limit, so a name of any length costs
// at most that many reads.
int BoundedLength(const char *name, int limit) {
    // A result of limit + 1 means too long: with a limit of 99, a name of 100 or 5000 characters
    // measures 100.
    int length = 0;
    while (length <= limit && name[length])
        ++length;
    return length;
}

uint32_t Fnv1a(uint32_t hash, const char *bytes, int length) {
    for (int i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

// The key borrows both pointers, which must not be null and must outlive it. When the answer is
// false, the hash is not set.
bool AttributeMemo::MakeKey(const char *tag, const char *attribute, Key &key) {
    key.tag = tag;
    key.attribute = attribute;
    key.tagLength = BoundedLength(tag, maxNameLength);
    key.attributeLength = BoundedLength(attribute, maxNameLength);
    if (key.tagLength > maxNameLength || key.attributeLength > maxNameLength)
        return false;
    // The separator keeps "ab"+"c" apart from "a"+"bc".
    uint32_t hash = Fnv1a(2166136261u, tag, key.tagLength);
    hash = Fnv1a(hash ^ 0xFFu, attribute, key.attributeLength);
    key.hash = hash;
    return true;
}

// Different pairs can share a hash, so the lengths and then the bytes decide.
bool AttributeMemo::Matches(const Entry &entry, const Key &key) const {
    return entry.hash == key.hash && entry.tagLength == key.tagLength &&
           entry.attributeLength == key.attributeLength &&
           std::memcmp(&names[entry.offset], key.tag, key.tagLength) == 0 &&
           std::memcmp(&names[entry.offset + key.tagLength], key.attribute, key.attributeLength) == 0;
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
