/*
 * Turns the keyword text of a set into a sorted completion list and caches one list per set. The
 * language data carries a change number for each set, and a number that differs from the cached
 * one makes the next call rebuild.
 */
#include "assist/KeywordLists.h"

#include <string>

#include "lexer/LanguageData.h"
#include "platform/CompletionOrder.h"
#include "platform/WinApi.h"

namespace {

struct BuiltList {
    bool built = false;
    unsigned int change = 0;
    std::string text;
};

BuiltList builtLists[LanguageData::keywordSetCount];

}  // namespace

const char *KeywordList(int set) {
    if (set < 0 || set >= LanguageData::keywordSetCount)
        return nullptr;
    const LanguageData *context = LanguageData::Instance();
    const char *source = context->wordListTexts[set].get();
    if (!source)
        return nullptr;
    BuiltList &list = builtLists[set];
    // The flag tells a list never built from one built at change number 0.
    if (!list.built || list.change != context->wordListChanges[set]) {
        // A build that throws leaves the list marked unbuilt, so the next call tries again.
        list.built = false;
        try {
            std::string words(source);
            // The set's own text stays as the host gave it.
            if (set == querySet)
                CharUpperA(&words[0]);
            list.text = SortCompletionList(words.data(), words.size());
        } catch (...) {
            return nullptr;
        }
        list.built = true;
        list.change = context->wordListChanges[set];
    }
    return list.text.empty() ? nullptr : list.text.c_str();
}
