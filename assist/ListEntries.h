// The entries of a list text, split as the editing component splits them,
// and the two questions asked of them while the user types: whether the
// component's search finds an entry beginning with the typed text, and
// whether the typed text is a finished word of the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ListEntries {
public:
    // Every separator ends an entry, so a separator at either end or a
    // doubled one makes an empty entry. Throws only what std::string and
    // std::vector throw.
    void Assign(const char *text, char separator);
    void Clear() noexcept;

    size_t Count() const { return entries.size(); }
    // The longest entry; a longer text begins none.
    size_t LongestEntry() const { return longest; }
    // The component's search: halves the range by the comparison until an
    // entry compares equal, taking the list as sorted whether it is or not.
    bool Finds(const char *typed, size_t length) const;
    // The typed text is one entry whole (case ignored as the component
    // ignores it) and no other entry goes on from it: nothing is left to pick.
    bool FinishedBy(const char *typed, size_t length) const;

private:
    struct Entry {
        size_t offset;
        size_t length;
    };

    std::string text;
    std::vector<Entry> entries;
    size_t longest = 0;
};
