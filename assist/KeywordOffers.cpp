// The two keyword offers: the query keywords inside a cfquery region and the
// cfscript keywords. The lists are built when their set changes and go to
// the editor without a copy.
#include <cstring>

#include "assist/KeywordLists.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "lexer/LanguageData.h"

void OfferQueryKeywords(const CaretContext &ctx) {
    const char *list = KeywordList(querySet);
    if (list)
        ShowList(ctx, ctx.typedLength, list);
}

// The probe's leading space anchors it at the start of a word that follows a
// space, so the set is offered only when the typed word may begin one.
void OfferScriptKeywords(const CaretContext &ctx) {
    char probe[1 + probeCharacters + 1];
    int length = 0;
    probe[length++] = ' ';
    for (int position = ctx.wordStart; position < ctx.caretPos && length < 1 + probeCharacters; ++position)
        probe[length++] = static_cast<char>(ctx.view.GetCharAt(position));
    probe[length] = '\0';
    CharLowerA(probe);

    const char *lower = LanguageData::Instance()->wordListTextsLower[cfScriptSet].get();
    if (!lower || !std::strstr(lower, probe))
        return;
    const char *list = KeywordList(cfScriptSet);
    if (list)
        ShowList(ctx, ctx.typedLength, list);
}
