#include "lexer/VoidTags.h"

#include <cstring>
#include <string>
#include <string_view>

#include "lexer/Vocabulary.h"
#include "platform/WordList.h"

namespace {

// Every tag end asks this, and CfVoidTags is a thousand characters long. A
// name without spaces followed by one space occurs in that text exactly when
// it is empty or is the end of one of its words, so the words' endings are
// collected once into a word list, which finds a name by hash.
std::string WordEndings() {
    std::string endings;
    const std::string_view text(CfVoidTags);
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == std::string_view::npos ? text.size() : space;
        for (size_t from = start; from < end; ++from) {
            endings.append(text.substr(from, end - from));
            endings.push_back(' ');
        }
        start = end + 1;
    }
    return endings;
}

// Built on first use; a "^" in an ending would make it a prefix entry, and
// the vocabulary's tag names hold none.
const WordList &VoidTagEndings() {
    static const WordList *const endings = [] {
        WordList *list = new WordList;
        list->Set(WordEndings().c_str());
        return list;
    }();
    return *endings;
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
    return VoidTagEndings().InList(name);
}

bool IsHtmlVoidTag(const char *name) {
    return std::strstr(HtmlVoidTags, name) != nullptr;
}
