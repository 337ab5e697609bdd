// The one process-wide record of what the host configured for the language:
// the keyword sets it sent and the reference database the plug-in opened,
// and what is derived from the sets for every run.
// Every lexer object, which the editing component creates, and the editing
// assistant read it; the plug-in, which the host drives, fills the database.
// Created on first use and never destroyed; its users read and write the
// fields directly.
#pragma once

#include <memory>

#include "lexer/TagNameMemo.h"
#include "platform/WordList.h"

struct sqlite3;

class LanguageData {
public:
    enum : int { keywordSetCount = 9 };

    static LanguageData *Instance();

    // Keyword sets 0 to 8 as the host numbers them, words lower-cased; the
    // tenth entry is null.
    WordList *wordLists[keywordSetCount + 1];
    sqlite3 *database = nullptr;
    // The sets' texts as the host gave them and lower-cased; null until a set first changes.
    std::unique_ptr<char[]> wordListTexts[keywordSetCount + 1];
    std::unique_ptr<char[]> wordListTextsLower[keywordSetCount + 1];
    // Counts each set's changes, so that what is built from a set is built
    // again exactly when the set changes.
    unsigned int wordListChanges[keywordSetCount + 1] = {};
    // What the tag sets (0 and 1) said of the names the walk has met, for
    // every run of every lexer object and of the assistant: it follows the
    // sets by their revisions.
    TagNameMemo tagNames;

    LanguageData(const LanguageData &) = delete;
    LanguageData &operator=(const LanguageData &) = delete;

private:
    LanguageData();
};
