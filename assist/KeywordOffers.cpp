// The two offers of a keyword set's text as the host supplied it: the query
// keywords inside a cfquery region and the cfscript keywords. The texts go to
// the editor without a copy.
#include <cstring>

#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "lexer/LanguageData.h"

namespace {

enum : int { cfScriptSet = 2, querySet = 6 };

}  // namespace

// SQL is written in capitals, whatever case the host's configuration uses;
// the stored copy is upper-cased in place, and again each time, so that it
// stays so whatever a later change of the set brings.
void OfferQueryKeywords(const CaretContext &ctx) {
    char *text = LanguageData::Instance()->wordListTexts[querySet].get();
    if (!text)
        return;
    CharUpperA(text);
    ShowList(ctx.view, ctx.typedLength, text);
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

    const LanguageData *context = LanguageData::Instance();
    const char *text = context->wordListTexts[cfScriptSet].get();
    const char *lower = context->wordListTextsLower[cfScriptSet].get();
    if (!text || !lower)
        return;
    if (std::strstr(lower, probe))
        ShowList(ctx.view, ctx.typedLength, text);
}
