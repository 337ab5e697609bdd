// The two keyword offers: the query keywords inside a cfquery region and the
// cfscript keywords. Each is offered only when one of its words begins with
// the typed word, so that where it has nothing the editor's own word list
// stays; when it is offered it takes that list's place, so it carries the
// document's words that begin with the typed word as well.
#include <string>

#include "assist/DocumentWords.h"
#include "assist/KeywordLists.h"
#include "assist/ListEntry.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "platform/CompletionOrder.h"

namespace {

void OfferKeywordSet(const CaretContext &ctx, int set, LexAccessor &accessor) {
    char typed[probeCharacters + 1];
    const int length = ReadTyped(ctx.view, ctx.wordStart, ctx.caretPos, typed, sizeof typed);
    if (length == 0 || !KeywordListBegins(set, typed, static_cast<size_t>(length)))
        return;
    const char *keywords = KeywordList(set);
    if (!keywords)
        return;
    std::string list;
    try {
        AppendDocumentWords(accessor, ctx.caretPos, ctx.wordStart, typed, static_cast<size_t>(length), list);
        if (list.empty()) {
            ShowList(ctx, ctx.typedLength, keywords);
            return;
        }
        list.insert(0, keywords);
        list = SortCompletionList(list.data(), list.size(), listSeparator);
    } catch (...) {
        return;
    }
    ShowList(ctx, ctx.typedLength, list.c_str());
}

}  // namespace

void OfferQueryKeywords(const CaretContext &ctx, LexAccessor &accessor) {
    OfferKeywordSet(ctx, querySet, accessor);
}

void OfferScriptKeywords(const CaretContext &ctx, LexAccessor &accessor) {
    OfferKeywordSet(ctx, cfScriptSet, accessor);
}
