#include "lexer/VoidTags.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/Vocabulary.h"

namespace {

// Every tag end asks this, and CfVoidTags is a thousand characters long. A
// name without spaces followed by one space occurs in that text exactly when
// it is empty or is the end of one of its words, so the words' endings are
// collected once, sorted, and searched.
std::vector<std::string_view> WordEndings() {
    std::vector<std::string_view> endings;
    const std::string_view text(CfVoidTags);
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == std::string_view::npos ? text.size() : space;
        for (size_t from = start; from < end; ++from)
            endings.push_back(text.substr(from, end - from));
        start = end + 1;
    }
    std::sort(endings.begin(), endings.end());
    return endings;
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
    static const std::vector<std::string_view> endings = WordEndings();
    return std::binary_search(endings.begin(), endings.end(), key);
}

bool IsHtmlVoidTag(const char *name) {
    return std::strstr(HtmlVoidTags, name) != nullptr;
}
