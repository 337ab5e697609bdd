#include "tools/render/StyledFile.h"

#include <sqlite3.h>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "reference/ReferenceDatabase.h"

namespace {

// About a megabyte per request, so a progress line can move.
const int rangeSize = 1 << 20;

}  // namespace

bool StyleDocument(MemoryDocument &document, const StyleSources &sources,
    const std::function<void(long long)> &progress) {
    LanguageData *context = LanguageData::Instance();
    sqlite3 *database = nullptr;
    // Read-only: unlike the plug-in, a tool pointed at a wrong path must not leave an empty file there.
    if (sqlite3_open_v2(sources.databasePath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        database = nullptr;
    }
    context->database = database;

    ILexer *lexer = LexerColdFusion::LexerFactory();
    if (!lexer)
        return false;
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
        lexer->WordListSet(set, sources.config.keywordSets[set].c_str());

    const int length = document.Length();
    int start = 0;
    while (start < length) {
        int line = document.LineFromPosition(start + rangeSize);
        int end = line + 1 < document.LineCount() ? document.LineStart(line + 1) : length;
        if (end <= start)
            end = length;
        const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
        lexer->Lex(static_cast<unsigned int>(start), end - start, initStyle, &document);
        lexer->Fold(static_cast<unsigned int>(start), end - start, initStyle, &document);
        start = end;
        progress(start);
    }
    if (length == 0)
        lexer->Lex(0, 0, 0, &document);
    lexer->Release();

    context->database = nullptr;
    // A queried connection holds prepared statements that only this closes.
    CloseReferenceDatabase(database);
    return document.ErrorStatus() == 0;
}
