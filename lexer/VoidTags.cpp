#include "lexer/VoidTags.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/Vocabulary.h"

namespace {

// Orders words by their letters read from the last one back, so that the
// words ending in the same letters stand together.
bool EndsBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// Every tag end asks this, and CfVoidTags is a thousand characters long. A
// name without spaces followed by one space occurs in that text exactly when
// it is empty or is the end of one of its words, so the words are sorted
// once by their ends: the words ending in the name are then the ones from
// the first that does not end before it.
const std::vector<std::string_view> &WordsByEnd() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> sorted;
        const std::string_view text(CfVoidTags);
        for (size_t start = 0; start < text.size();) {
            const size_t space = text.find(' ', start);
            const size_t end = space == std::string_view::npos ? text.size() : space;
            sorted.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::sort(sorted.begin(), sorted.end(), EndsBefore);
        return sorted;
    }();
    return words;
}

bool EndsWith(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

}  // namespace

bool IsCfVoidTag(const char *name) {
    const std::string_view key(name);
    if (key.empty())
        return true;
    if (key.find(' ') != std::string_view::npos) {
        const std::string spaced = std::string(key) + ' ';
        return std::strstr(CfVoidTags, spaced.c_str()) != nullptr;
    }
    const std::vector<std::string_view> &words = WordsByEnd();
    const auto first = std::lower_bound(words.begin(), words.end(), key, EndsBefore);
    return first != words.end() && EndsWith(*first, key);
}

bool IsHtmlVoidTag(const char *name) {
    return std::strstr(HtmlVoidTags, name) != nullptr;
}
