// The attribute statement's answers for the tag and attribute pairs already
// asked on the open connection. Styling asks the same few hundred pairs over
// and over, on every run; remembering what the statement answered keeps the
// answers exactly the statement's, whatever the file's schema, collations or
// column types, while a repeated pair costs a hash lookup instead of a query.
#pragma once

#include <cstdint>
#include <vector>

class AttributeMemo {
public:
    enum : int {
        maxEntries = 4096,      // pairs remembered; later ones are asked of the file each time
        maxNameLength = 99,     // longer names are never remembered
    };
    enum class Answer { Unknown, Found, NotFound };

    Answer Find(const char *tag, const char *attribute) const;
    // Does nothing when full, for names that are too long, or when memory runs out.
    void Remember(const char *tag, const char *attribute, bool found) noexcept;
    void Clear() noexcept;
    int Size() const { return static_cast<int>(entries.size()); }

private:
    enum : uint32_t { slotCount = 2 * maxEntries };  // a power of two, never more than half full

    struct Entry {
        uint32_t hash;
        uint32_t offset;  // of the tag in names; the attribute follows it
        uint8_t tagLength;
        uint8_t attributeLength;
        bool found;
    };
    struct Key {
        const char *tag;
        const char *attribute;
        int tagLength;
        int attributeLength;
        uint32_t hash;
    };

    static bool MakeKey(const char *tag, const char *attribute, Key &key);
    bool Matches(const Entry &entry, const Key &key) const;

    std::vector<Entry> entries;
    std::vector<char> names;
    std::vector<uint32_t> slots;  // index into entries plus one; 0 is an empty slot
};
