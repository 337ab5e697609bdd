#include "platform/WordList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsSeparator(char ch) {
    // Zero counts as a separator, so the one Set appends ends the last word's scan without a
    // bounds check.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\0';
}

bool ByteLess(const char *a, const char *b) {
    return std::strcmp(a, b) < 0;
}

template <typename Unsigned>
Unsigned Load(const char *bytes) {
    Unsigned value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Whether two runs of bytes of the same length are equal. Listed words are
// short: a few wide loads, overlapping at the end, decide without a call.
bool SameBytes(const char *a, const char *b, size_t length) {
    if (length >= 8) {
        for (size_t at = 0; at + 8 <= length; at += 8) {
            if (Load<uint64_t>(a + at) != Load<uint64_t>(b + at))
                return false;
        }
        return Load<uint64_t>(a + length - 8) == Load<uint64_t>(b + length - 8);
    }
    if (length >= 4)
        return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + length - 4) == Load<uint32_t>(b + length - 4);
    if (length >= 2)
        return Load<uint16_t>(a) == Load<uint16_t>(b) && Load<uint16_t>(a + length - 2) == Load<uint16_t>(b + length - 2);
    return length == 0 || a[0] == b[0];
}

}  // namespace

uint32_t WordList::HashOf(const char *word, size_t length) {
    uint64_t hash = 0;
    size_t at = 0;
    do {
        char block[hashBlock] = {};
        std::memcpy(block, word + at, std::min<size_t>(hashBlock, length - at));
        hash = HashBlock(hash, block);
        at += hashBlock;
    } while (at < length);
    return HashEnd(hash);
}

uint32_t WordList::Hash(const char *word, size_t &length) {
    length = std::strlen(word);
    return HashOf(word, length);
}

uint64_t WordList::NewRevision() {
    static uint64_t last = 0;
    return ++last;
}

void WordList::Clear() {
    revision = NewRevision();
    storage.clear();
    words.clear();
    slots.clear();
    slotAt = noSlots;
    slotMask = 1;
    slotShift = 31;
    lengths.clear();
    heads.clear();
    hasPrefixEntries = false;
    std::fill(std::begin(starts), std::end(starts), -1);
    std::fill(std::begin(ends), std::end(ends), -1);
}

void WordList::Swap(WordList &other) noexcept {
    revision = NewRevision();
    other.revision = NewRevision();
    const char *const mine = storage.data();
    const char *const theirs = other.storage.data();
    storage.swap(other.storage);
    words.swap(other.words);
    std::swap(starts, other.starts);
    std::swap(ends, other.ends);
    slots.swap(other.slots);
    std::swap(slotAt, other.slotAt);
    std::swap(slotMask, other.slotMask);
    std::swap(slotShift, other.slotShift);
    lengths.swap(other.lengths);
    heads.swap(other.heads);
    std::swap(hasPrefixEntries, other.hasPrefixEntries);
    // A short text lives inside the string object itself and is copied by
    // the swap, so the words are pointed again into the storage they now belong to.
    for (const char *&word : words)
        word = storage.data() + (word - theirs);
    for (const char *&word : other.words)
        word = other.storage.data() + (word - mine);
}

void NewWordLists(WordList *lists[], int count) {
    int made = 0;
    try {
        for (; made < count; ++made)
            lists[made] = new WordList;
    } catch (...) {
        while (made > 0)
            delete lists[--made];
        throw;
    }
}

void WordList::Set(const char *text) {
    Clear();
    storage = text ? text : "";
    storage.push_back('\0');
    for (size_t i = 0; i + 1 < storage.size();) {
        if (IsSeparator(storage[i])) {
            storage[i] = '\0';
            ++i;
            continue;
        }
        words.push_back(&storage[i]);
        while (!IsSeparator(storage[i]))
            ++i;
    }
    std::sort(words.begin(), words.end(), ByteLess);
    for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i)
        starts[static_cast<unsigned char>(words[i][0])] = i;
    for (int i = 0; i < static_cast<int>(words.size()); ++i)
        ends[static_cast<unsigned char>(words[i][0])] = i + 1;

    size_t slotCount = 16;
    uint32_t shift = 28;
    while (slotCount < 4 * words.size()) {
        slotCount *= 2;
        --shift;
    }
    slots.resize(slotCount);
    for (size_t slot = 0; slot < slotCount; ++slot)
        slots[slot] = Slot{EmptySlotHash(static_cast<uint32_t>(slot), shift), 0};
    lengths.resize(words.size());
    heads.resize(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        size_t length = 0;
        const uint32_t hash = Hash(words[i], length);
        lengths[i] = static_cast<uint32_t>(length);
        char head[hashBlock] = {};
        std::memcpy(head, words[i], std::min<size_t>(length, hashBlock));
        heads[i] = Head{Piece(head), Piece(head + 8)};
        size_t slot = hash >> shift;
        if (slots[slot].word != 0)
            slots[slot].word |= laterWords;
        while (slots[slot].word != 0)
            slot = (slot + 1) & (slotCount - 1);
        slots[slot] = Slot{hash, static_cast<uint32_t>(i + 1)};
    }
    slotAt = slots.data();
    slotMask = static_cast<uint32_t>(slotCount - 1);
    slotShift = shift;
    const unsigned char caret = static_cast<unsigned char>('^');
    hasPrefixEntries = starts[caret] >= 0;
}

bool WordList::InList(const char *word) const {
    if (!word)
        return false;
    size_t length = 0;
    const uint32_t hash = Hash(word, length);
    return InList(word, length, hash);
}

bool WordList::IsWordAt(uint32_t index, const char *word, size_t length) const {
    return lengths[index] == length && SameBytes(words[index], word, length);
}

// The slots after the word's own, up to the first empty one: where a word
// goes whose own slot was taken.
bool WordList::InLaterSlots(const char *word, size_t length, uint32_t hash) const {
    for (uint32_t slot = (OwnSlot(hash) + 1) & slotMask; slotAt[slot].word != 0; slot = (slot + 1) & slotMask) {
        if (slotAt[slot].hash == hash && IsWordAt(WordIndex(slotAt[slot]), word, length))
            return true;
    }
    return false;
}

bool WordList::InPrefixEntries(const char *word, size_t length) const {
    const unsigned char caret = static_cast<unsigned char>('^');
    for (int i = starts[caret]; i >= 0 && i < ends[caret]; ++i) {
        const char *entry = words[i] + 1;
        const size_t entryLength = lengths[i] - 1;
        if (entryLength <= length && std::memcmp(entry, word, entryLength) == 0)
            return true;
    }
    return false;
}

bool WordList::operator!=(const WordList &other) const {
    if (words.size() != other.words.size())
        return true;
    // Both sides are sorted, so comparing by position is enough; repeats count, and "a a" differs
    // from "a".
    for (size_t i = 0; i < words.size(); ++i) {
        if (std::strcmp(words[i], other.words[i]) != 0)
            return true;
    }
    return false;
}
