// A keyword set: the words of a text split at blanks, kept sorted for lookup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WordList {
public:
    WordList() = default;
    WordList(const WordList &) = delete;
    WordList &operator=(const WordList &) = delete;

    // Replaces the words by those of the text, split at space, tab, CR and LF.
    // Letter case is kept.
    // Set builds in place: should it fail, the list is left empty. To replace
    // a list all or nothing, build a new one and Swap it in.
    void Set(const char *text);
    void Clear();
    void Swap(WordList &other) noexcept;

    // Exact, case-sensitive match; an entry "^abc" matches every word that
    // begins with "abc".
    bool InList(const char *word) const;
    // The same match for a word of the given length (no terminator needed)
    // whose hash the caller has built with HashStep from hashStart while
    // reading it: the styling walk reads every word byte by byte anyway.
    bool InList(const char *word, size_t length, uint32_t hash) const;

    // The hash the lists are keyed by (FNV-1a), one byte at a time.
    static constexpr uint32_t hashStart = 2166136261u;
    static constexpr uint32_t HashStep(uint32_t hash, unsigned char byte) { return (hash ^ byte) * 16777619u; }

    int Length() const { return static_cast<int>(words.size()); }
    const char *WordAt(int index) const { return words[index]; }

    // Taken anew, from one count for all lists, whenever the words may have
    // changed: a reader that noted a list's address and revision knows that
    // the same pair still means the same words.
    uint64_t Revision() const { return revision; }

    // Lists differ unless they hold the same words, whatever their order.
    bool operator!=(const WordList &other) const;
    bool operator==(const WordList &other) const { return !(*this != other); }

private:
    static uint32_t Hash(const char *word, size_t &length);
    bool IsWordAt(uint32_t index, const char *word, size_t length) const;
    bool InPrefixEntries(const char *word, size_t length) const;
    static uint64_t NewRevision();

    std::string storage;              // the text, with a zero after every word
    std::vector<const char *> words;  // into storage, sorted
    int starts[256] = {};             // first index of words by first byte, -1 when none
    int ends[256] = {};               // one past the last such word
    // The styling walk looks up nearly every word and tag name it meets, most
    // of them listed nowhere, so exact matches are found by hash: a slot holds
    // a word's whole hash, so that a miss rarely reads a word, and its index
    // into words plus one (0: empty). At most half of the slots are used.
    struct Slot {
        uint32_t hash;
        uint32_t word;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> lengths;    // of words, by index
    bool hasPrefixEntries = false;    // any "^" entry at all
    uint64_t revision = NewRevision();
};

// Inline, even where the optimiser would rather not: a keyword region asks
// it for nearly every word, and most words are listed nowhere, which the
// first slot or two tell.
[[gnu::always_inline]] inline bool WordList::InList(const char *word, size_t length, uint32_t hash) const {
    if (slots.empty())
        return false;
    const size_t mask = slots.size() - 1;
    for (size_t slot = hash & mask; slots[slot].word != 0; slot = (slot + 1) & mask) {
        if (slots[slot].hash == hash && IsWordAt(slots[slot].word - 1, word, length))
            return true;
    }
    return hasPrefixEntries && InPrefixEntries(word, length);
}

// Creates count empty lists in lists[0] to lists[count - 1]: all of them, or,
// when an allocation fails, none (those made are freed and the failure passes on).
void NewWordLists(WordList *lists[], int count);
