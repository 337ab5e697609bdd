// The two keyword offers: the query keywords inside a cfquery region and the
// cfscript keywords. The lists are built when their set changes and go to
// the editor without a copy.
#include <cstring>

#include "assist/KeywordLists.h"
#include "assist/Offers.h"
#include "assist/PageDocument.h"
#include "assist/ShowList.h"
#include "lexer/LanguageData.h"
#include "platform/CompletionOrder.h"

void OfferQueryKeywords(const CaretContext &ctx) {
    const char *list = KeywordList(querySet);
    if (list)
        ShowList(ctx, ctx.typedLength, list);
}

// The probe's leading space anchors it at the start of a word that follows a
// space, so the set is offered only when the typed word may begin one. The
// functions the page defines join the set.
void OfferScriptKeywords(const CaretContext &ctx) {
    char probe[1 + probeCharacters + 1];
    int length = 0;
    probe[length++] = ' ';
    for (int position = ctx.wordStart; position < ctx.caretPos && length < 1 + probeCharacters; ++position)
        probe[length++] = static_cast<char>(ctx.view.GetCharAt(position));
    probe[length] = '\0';
    CharLowerA(probe);

    const char *lower = LanguageData::Instance()->wordListTextsLower[cfScriptSet].get();
    const bool keywordBegins = lower && std::strstr(lower, probe);
    const std::string pageNames = PageFunctionNames(ctx.document);
    std::string pageProbe = " " + pageNames;
    CharLowerA(&pageProbe[0]);
    const bool pageNameBegins = !pageNames.empty() && pageProbe.find(probe) != std::string::npos;
    if (!keywordBegins && !pageNameBegins)
        return;
    const char *list = KeywordList(cfScriptSet);
    if (pageNames.empty()) {
        if (list)
            ShowList(ctx, ctx.typedLength, list);
        return;
    }
    const std::string words = (list ? std::string(list) + " " : std::string()) + pageNames;
    const std::string joined = SortCompletionList(words.data(), words.size());
    if (!joined.empty())
        ShowList(ctx, ctx.typedLength, joined.c_str());
}
