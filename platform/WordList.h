// A keyword set: the words of a text split at blanks, kept sorted for lookup.
#pragma once

#include <cstdint>
#include <cstring>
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
    // whose hash the caller has built with HashOf or HashPadded: the styling
    // walk hashes each word it reads once, for every list it asks.
    bool InList(const char *word, size_t length, uint32_t hash) const;
    // The same again for a word followed by zeros up to the end of its
    // hash's last block (see HashPadded), as the walk reads them: a listed
    // word is then told by two wide compares, without a call.
    bool InListPadded(const char *padded, size_t length, uint32_t hash) const;

    // The hash the lists are keyed by. A word's bytes are taken in blocks of
    // sixteen, the last one filled up with zeros, each block as two 64-bit
    // pieces: a word read sixteen bytes at a time is hashed without a step
    // per byte. Words hold no zero, so the padding tells their length too.
    enum : size_t { hashBlock = 16 };
    static uint32_t HashOf(const char *word, size_t length);
    // HashOf for a word whose bytes are followed by zeros up to the next
    // multiple of hashBlock (at least one block, for the empty word too).
    static uint32_t HashPadded(const char *padded, size_t length) {
        uint64_t hash = 0;
        size_t at = 0;
        do {
            hash = HashBlock(hash, padded + at);
            at += hashBlock;
        } while (at < length);
        return HashEnd(hash);
    }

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
    static uint64_t Piece(const char *bytes) {
        uint64_t piece;
        std::memcpy(&piece, bytes, sizeof piece);
        return piece;
    }
    static uint64_t HashBlock(uint64_t hash, const char *block) {
        hash = (hash ^ Piece(block)) * 0xFF51AFD7ED558CCDu;
        return (hash ^ Piece(block + 8)) * 0xC4CEB9FE1A85EC53u;
    }
    // The high bits of a product depend on all the bits below them, so on
    // every byte of the word: they are the hash, and its highest bits pick
    // a word's own slot (OwnSlot).
    static uint32_t HashEnd(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    static uint32_t Hash(const char *word, size_t &length);
    bool IsWordAt(uint32_t index, const char *word, size_t length) const;
    bool IsPaddedWordAt(uint32_t index, const char *padded, size_t length) const {
        const Head &head = heads[index];
        return head.low == Piece(padded) && head.high == Piece(padded + 8) && lengths[index] == length &&
               (length <= hashBlock || IsWordAt(index, padded, length));
    }
    bool InPrefixEntries(const char *word, size_t length) const;
    static uint64_t NewRevision();

    std::string storage;              // the text, with a zero after every word
    std::vector<const char *> words;  // into storage, sorted
    int starts[256] = {};             // first index of words by first byte, -1 when none
    int ends[256] = {};               // one past the last such word
    // The styling walk looks up nearly every word and tag name it meets, most
    // of them listed nowhere, so exact matches are found by hash: a slot holds
    // a word's whole hash, so that a miss rarely reads a word, and its index
    // into words plus one (0: empty). At most a quarter of the slots are used.
    // A word's own slot (the one its hash picks) nearly always answers
    // alone. An empty slot holds a hash that never picks it, so it matches
    // no word that asks there; a flag in the slot's word tells whether words
    // whose own slot it is went on to later slots, and only then are those
    // read. Asking whether each slot is empty would be a branch no processor
    // could foresee.
    struct Slot {
        uint32_t hash;
        uint32_t word;
    };
    enum : uint32_t { laterWords = 0x80000000u };
    static uint32_t WordIndex(const Slot &slot) { return (slot.word & ~laterWords) - 1; }
    uint32_t OwnSlot(uint32_t hash) const { return hash >> slotShift; }
    static uint32_t EmptySlotHash(uint32_t slot, uint32_t shift) { return ~(slot << shift); }
    bool InLaterSlots(const char *word, size_t length, uint32_t hash) const;
    std::vector<Slot> slots;
    // What the lookup reads: slots' first, its count less one and 32 less
    // the bits of that count, or, while there are none, two empty slots,
    // which answer every word at once.
    static constexpr Slot noSlots[2] = {{~0u, 0}, {~(1u << 31), 0}};  // as EmptySlotHash fills them
    const Slot *slotAt = noSlots;
    uint32_t slotMask = 1;
    uint32_t slotShift = 31;
    std::vector<uint32_t> lengths;    // of words, by index
    // The first hashBlock bytes of words, by index, zeros after a shorter one.
    struct Head {
        uint64_t low;
        uint64_t high;
    };
    std::vector<Head> heads;
    bool hasPrefixEntries = false;    // any "^" entry at all
    uint64_t revision = NewRevision();
};

// Inline, even where the optimiser would rather not: a keyword region asks
// it for nearly every word, and most words are listed nowhere, which their
// own slot nearly always tells.
[[gnu::always_inline]] inline bool WordList::InList(const char *word, size_t length, uint32_t hash) const {
    const Slot &own = slotAt[OwnSlot(hash)];
    if (own.hash == hash && IsWordAt(WordIndex(own), word, length))
        return true;
    if ((own.word & laterWords) != 0 && InLaterSlots(word, length, hash))
        return true;
    return hasPrefixEntries && InPrefixEntries(word, length);
}

[[gnu::always_inline]] inline bool WordList::InListPadded(const char *padded, size_t length, uint32_t hash) const {
    const Slot &own = slotAt[OwnSlot(hash)];
    if (own.hash == hash && IsPaddedWordAt(WordIndex(own), padded, length))
        return true;
    if ((own.word & laterWords) != 0 && InLaterSlots(padded, length, hash))
        return true;
    return hasPrefixEntries && InPrefixEntries(padded, length);
}

// Creates count empty lists in lists[0] to lists[count - 1]: all of them, or,
// when an allocation fails, none (those made are freed and the failure passes on).
void NewWordLists(WordList *lists[], int count);
