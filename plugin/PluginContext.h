// The one process-wide record shared by the lexer objects, which the editing
// component creates, and the plug-in object, which the host drives. Created on
// first use and never destroyed; its users read and write the fields directly.
#pragma once

#include <memory>

#include "platform/ILexer.h"
#include "platform/WinApi.h"
#include "platform/WordList.h"
#include "plugin/EditorView.h"

struct sqlite3;

class PluginContext {
public:
    enum : int {
        keywordSetCount = 9,
        configDirSize = 260,
    };

    static PluginContext *Instance();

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
    WCHAR pluginsConfigDir[configDirSize] = {};
    int styledBufferId = 0;
    HostWindow host;
    IDocument *lastDocument = nullptr;

    PluginContext(const PluginContext &) = delete;
    PluginContext &operator=(const PluginContext &) = delete;

private:
    PluginContext();
};
