/*
 * Splits a text in place into zero-terminated words and answers lookups through two indexes over
 * one sorted pointer array: an open-addressed hash table for exact matches, and first-byte ranges
 * that lead to the caret entries. Set starts from a cleared list and builds storage, then the
 * sorted words, then both indexes, because each stage holds positions in the one before.
 */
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

}  // namespace

// FNV-1a over the bytes before the zero; the length falls out of the same pass, so InList can
// compare lengths before bytes.
uint32_t WordList::Hash(const char *word, size_t &length) {
    uint32_t hash = 2166136261u;
    size_t i = 0;
    for (; word[i]; ++i) {
        hash ^= static_cast<unsigned char>(word[i]);
        hash *= 16777619u;
    }
    length = i;
    return hash;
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
    lengths.clear();
    std::fill(std::begin(starts), std::end(starts), -1);
    std::fill(std::begin(ends), std::end(ends), -1);
}

void WordList::Swap(WordList &other) noexcept {
    revision = NewRevision();
    other.revision = NewRevision();
    // Both bases are taken before the swap: a word's offset is its address minus the base it was
    // set against.
    const char *const mine = storage.data();
    const char *const theirs = other.storage.data();
    storage.swap(other.storage);
    words.swap(other.words);
    std::swap(starts, other.starts);
    std::swap(ends, other.ends);
    slots.swap(other.slots);
    lengths.swap(other.lengths);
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
    // Going down leaves the lowest index for a byte, going up leaves the highest plus one. Sorted
    // "do", "double", "if" give 'd' the range 0 to 2.
    for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i)
        starts[static_cast<unsigned char>(words[i][0])] = i;
    for (int i = 0; i < static_cast<int>(words.size()); ++i)
        ends[static_cast<unsigned char>(words[i][0])] = i + 1;

    size_t slotCount = 16;
    // 20 words need 40 slots, so 16 grows to 64. A power of two lets a mask replace the modulo,
    // and the free half guarantees that probing meets an empty slot.
    while (slotCount < 2 * words.size())
        slotCount *= 2;
    slots.assign(slotCount, 0);
    lengths.resize(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        size_t length = 0;
        size_t slot = Hash(words[i], length) & (slotCount - 1);
        lengths[i] = static_cast<uint32_t>(length);
        while (slots[slot] != 0)
            slot = (slot + 1) & (slotCount - 1);
        slots[slot] = static_cast<uint32_t>(i + 1);
    }
}

bool WordList::InList(const char *word) const {
    // A list never set has no slots, and the mask below would wrap around.
    if (!word || words.empty())
        return false;
    size_t length = 0;
    const size_t mask = slots.size() - 1;
    for (size_t slot = Hash(word, length) & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
        const size_t index = slots[slot] - 1;
        if (lengths[index] == length && std::memcmp(words[index], word, length) == 0)
            return true;
    }
    const unsigned char caret = static_cast<unsigned char>('^');
    // Caret entries are tried one by one, without their caret; a lone "^" leaves an empty prefix
    // and matches every word.
    for (int i = starts[caret]; i >= 0 && i < ends[caret]; ++i) {
        const char *entry = words[i] + 1;
        if (std::strncmp(entry, word, std::strlen(entry)) == 0)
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
