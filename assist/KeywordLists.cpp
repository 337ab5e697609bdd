#include "assist/KeywordLists.h"

#include <string>

#include "assist/AssistSettings.h"
#include "assist/EngineWords.h"
#include "lexer/LanguageData.h"
#include "platform/CompletionOrder.h"
#include "platform/WinApi.h"

namespace {

struct BuiltList {
    bool built = false;
    unsigned int change = 0;
    TargetEngine engine = TargetEngine::Both;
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
    if (!list.built || list.change != context->wordListChanges[set] || list.engine != settings.engine) {
        list.built = false;
        try {
            std::string words(source);
            // The set's own text stays as the host gave it.
            if (set == querySet)
                CharUpperA(&words[0]);
            // Functions and tags the engine written for lacks are not offered.
            if (set == cfScriptSet)
                words = FunctionWordsForEngine(words, settings.engine);
            else if (set == cfTagSet)
                words = TagWordsForEngine(words, settings.engine);
            list.text = SortCompletionList(words.data(), words.size());
        } catch (...) {
            return nullptr;
        }
        list.built = true;
        list.change = context->wordListChanges[set];
        list.engine = settings.engine;
    }
    return list.text.empty() ? nullptr : list.text.c_str();
}
