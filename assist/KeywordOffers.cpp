// The two keyword offers: the query keywords inside a cfquery region and the
// cfscript keywords. Each is offered only when one of its words begins with
// the typed word, so that where it has nothing the editor's own word list
// stays; when it is offered it takes that list's place, so it carries the
// document's words that begin with the typed word as well.
#include <string>

#include "assist/AssistState.h"
#include "assist/DocumentWords.h"
#include "assist/KeywordLists.h"
#include "assist/ListEntry.h"
#include "assist/Offers.h"
#include "assist/PageDocument.h"
#include "assist/ShowList.h"
#include "platform/CompletionOrder.h"

namespace {

// Whether one of the space-separated names begins with the typed text, as
// the component compares.
bool AnyNameBegins(const std::string &names, const char *typed, size_t length) {
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(' ', start);
        if (end == std::string::npos)
            end = names.size();
        if (end > start && CompareCompletionPrefix(typed, length, names.data() + start, end - start) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// ownNames: names of the page's own (its functions), space-separated, which
// join the set.
void OfferKeywordSet(const CaretContext &ctx, int set, LexAccessor &accessor, const std::string &ownNames) {
    char typed[probeCharacters + 1];
    const int length = ReadTyped(ctx.view, ctx.wordStart, ctx.caretPos, typed, sizeof typed);
    if (length == 0)
        return;
    const size_t size = static_cast<size_t>(length);
    if (!KeywordListBegins(set, ctx.assist.settings.engine, typed, size) && !AnyNameBegins(ownNames, typed, size))
        return;
    const char *keywords = KeywordList(set, ctx.assist.settings.engine);
    std::string list;
    try {
        AppendDocumentWords(accessor, ctx.caretPos, ctx.wordStart, typed, size, list);
        if (list.empty() && ownNames.empty()) {
            if (keywords)
                ShowList(ctx, ctx.typedLength, keywords);
            return;
        }
        list += listSeparator;
        for (const char c : ownNames)
            list += c == ' ' ? listSeparator : c;
        if (keywords) {
            list.insert(0, 1, listSeparator);
            list.insert(0, keywords);
        }
        list = SortCompletionList(list.data(), list.size(), listSeparator);
    } catch (...) {
        return;
    }
    if (!list.empty())
        ShowList(ctx, ctx.typedLength, list.c_str());
}

}  // namespace

void OfferQueryKeywords(const CaretContext &ctx, LexAccessor &accessor) {
    OfferKeywordSet(ctx, querySet, accessor, std::string());
}

// The functions the page defines join the set.
void OfferScriptKeywords(const CaretContext &ctx, LexAccessor &accessor) {
    std::string ownNames;
    try {
        ownNames = PageFunctionNames(ctx.document);
    } catch (...) {
    }
    OfferKeywordSet(ctx, cfScriptSet, accessor, ownNames);
}
