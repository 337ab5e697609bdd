#include "platform/WordList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsSeparator(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\0';
}

bool ByteLess(const char *a, const char *b) {
    return std::strcmp(a, b) < 0;
}

}  // namespace

void WordList::Clear() {
    storage.clear();
    words.clear();
    std::fill(std::begin(starts), std::end(starts), -1);
    std::fill(std::begin(ends), std::end(ends), -1);
}

void WordList::Swap(WordList &other) noexcept {
    const char *const mine = storage.data();
    const char *const theirs = other.storage.data();
    storage.swap(other.storage);
    words.swap(other.words);
    std::swap(starts, other.starts);
    std::swap(ends, other.ends);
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
}

bool WordList::InList(const char *word) const {
    if (!word || words.empty())
        return false;
    const unsigned char first = static_cast<unsigned char>(word[0]);
    if (starts[first] >= 0) {
        const auto begin = words.begin() + starts[first];
        const auto end = words.begin() + ends[first];
        const auto found = std::lower_bound(begin, end, word, ByteLess);
        if (found != end && std::strcmp(*found, word) == 0)
            return true;
    }
    const unsigned char caret = static_cast<unsigned char>('^');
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
    for (size_t i = 0; i < words.size(); ++i) {
        if (std::strcmp(words[i], other.words[i]) != 0)
            return true;
    }
    return false;
}
