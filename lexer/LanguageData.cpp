#include "lexer/LanguageData.h"

LanguageData::LanguageData() {
    NewWordLists(wordLists, keywordSetCount);
    wordLists[keywordSetCount] = nullptr;
}

LanguageData *LanguageData::Instance() {
    // Left null when construction throws, so the next caller tries again.
    static LanguageData *instance = nullptr;
    if (!instance)
        instance = new LanguageData;
    return instance;
}
