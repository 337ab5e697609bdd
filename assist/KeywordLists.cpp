/*
 * Turns the lexer's keyword sets into completion lists and caches one per set. Both public
 * functions go through Built, which rebuilds a list when the set's change number or the target
 * engine differs from what it was built with. The text and the entries used for prefix lookup are
 * made together, so they describe the same words.
 */
#include "assist/KeywordLists.h"

#include <string>

#include "assist/EngineWords.h"
#include "assist/ListEntries.h"
#include "assist/ListEntry.h"
#include "lexer/LanguageData.h"
#include "platform/CompletionOrder.h"
#include "platform/WinApi.h"

namespace {

struct BuiltList {
    bool built = false;
    unsigned int change = 0;
    TargetEngine engine = TargetEngine::Both;
    std::string text;
    ListEntries entries;
};

// Indexed by set number. KeywordList hands out pointers into these texts, so a rebuild of the same
// set ends their validity.
BuiltList builtLists[LanguageData::keywordSetCount];

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The set's words as the component takes a list: whatever spaces the host
// put between them become single separators, and a word that is no whole
// entry is left out.
std::string ListOfWords(const std::string &words) {
    std::string joined;
    size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && IsSpace(words[i]))
            ++i;
        const size_t start = i;
        while (i < words.size() && !IsSpace(words[i]))
            ++i;
        // Trailing spaces leave i equal to start, which adds no empty entry.
        if (i > start && IsWholeEntry(words.data() + start, i - start)) {
            if (!joined.empty())
                joined += listSeparator;
            joined.append(words, start, i - start);
        }
    }
    return SortCompletionList(joined.data(), joined.size(), listSeparator);
}

const BuiltList *Built(int set, TargetEngine engine) {
    if (set < 0 || set >= LanguageData::keywordSetCount)
        return nullptr;
    const LanguageData *context = LanguageData::Instance();
    const char *source = context->wordListTexts[set].get();
    if (!source)
        return nullptr;
    BuiltList &list = builtLists[set];
    // A list built at change 3 serves each call until the number becomes 4 or another engine is
    // asked for.
    if (!list.built || list.change != context->wordListChanges[set] || list.engine != engine) {
        // Cleared first, so that a build cut short by an exception is tried again at the next call
        // instead of passing for a finished list.
        list.built = false;
        try {
            std::string words(source);
            // The set's own text stays as the host gave it.
            if (set == querySet)
                CharUpperA(&words[0]);
            // Functions and tags the engine written for lacks are not offered.
            if (set == cfScriptSet)
                words = FunctionWordsForEngine(words, engine);
            else if (set == cfTagSet)
                words = TagWordsForEngine(words, engine);
            list.text = ListOfWords(words);
            list.entries.Assign(list.text.c_str(), listSeparator);
        } catch (...) {
            return nullptr;
        }
        list.built = true;
        list.change = context->wordListChanges[set];
        list.engine = engine;
    }
    // An empty result stays cached as built, so it is reported as null without being built again.
    return list.text.empty() ? nullptr : &list;
}

}  // namespace

const char *KeywordList(int set, TargetEngine engine) {
    const BuiltList *list = Built(set, engine);
    return list ? list->text.c_str() : nullptr;
}

bool KeywordListBegins(int set, TargetEngine engine, const char *typed, size_t length) {
    const BuiltList *list = Built(set, engine);
    // Without typed text the answer is false, though every word would begin with an empty prefix.
    return list && length > 0 && list->entries.Finds(typed, length);
}
