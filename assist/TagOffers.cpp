// The two offers that serve tags: tag names after "<", and the tag to close
// after "</".
#include <cstring>

#include "assist/AssistState.h"
#include "assist/KeywordLists.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "lexer/OpenTagList.h"
#include "lexer/ScanMarkup.h"

namespace {

// The last ">" after first, up to last; first when there is none. The line
// may be long: it is read back from the document in blocks that the
// accessor's window holds whole, never a message per byte.
int LastTagEnd(LexAccessor &accessor, int first, int last) {
    // The window holds this much from the position asked for on.
    enum : int { block = LexAccessor::bufferSize - LexAccessor::slopSize };
    int position = last;
    while (position > first) {
        const int from = position - first > block ? position - block + 1 : first + 1;
        int available = 0;
        const char *bytes = accessor.BufferFrom(from, available);
        const int count = available < position - from + 1 ? available : position - from + 1;
        if (count <= 0)
            return first;
        for (int i = count - 1; i >= 0; --i) {
            if (bytes[i] == '>')
                return from + i;
        }
        position = from - 1;
    }
    return first;
}

// The innermost tag still open at the end of the fold parent's line, less
// those the caret's line has closed before the caret; null when there is none.
const char *ParentOpenTag(const CaretContext &ctx, LexAccessor &accessor, ScanState &parentScan) {
    const EditorView &view = ctx.view;
    const int parent = static_cast<int>(view.Send(SCI_GETFOLDPARENT, static_cast<WPARAM>(ctx.caretLine)));
    const long long next = static_cast<long long>(parent) + 1;
    long long last = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(next))) - 1LL;
    int first = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(parent)));
    if (first < 0)
        first = 0;
    // A host that answers beyond the document must not make us walk past it.
    if (last >= accessor.Length())
        last = accessor.Length() - 1;

    const int close = LastTagEnd(accessor, first, static_cast<int>(last < first ? first : last));
    if (close <= first)
        return nullptr;

    const int initStyle = view.GetStyleAt(first);
    // Each "</" below a long line scans it again; a checkpoint of its own
    // keeps that walk short, as the caret line's does.
    ctx.assist.parentLine.Scan(parentScan, PluginRunInputs(), static_cast<unsigned int>(first), close - first + 1,
                               initStyle, accessor);
    if (parentScan.openTagCount <= 0)
        return nullptr;
    if (ctx.lineScan.openTagCount < 0) {
        const int count = parentScan.openTagCount + ctx.lineScan.openTagCount;
        if (count > 0)
            CutOpenTags(parentScan, count);
        else
            parentScan.openTagCount = count;
    }
    return LastOpenTag(parentScan);
}

}  // namespace

// From the first letter on, when the editor's word list would come too: one
// letter "c" already takes the ColdFusion names, and a second that makes no
// "cf" closes that list, after which the HTML names come in its place.
void OfferTagNames(const CaretContext &ctx, int typed, int t1, int t2) {
    const bool letter = (t1 >= 'a' && t1 <= 'z') || (t1 >= 'A' && t1 <= 'Z');
    if (typed == 1 && !letter)
        return;
    const char *list = nullptr;
    if (t1 == 'c' && (typed == 1 || t2 == 'f')) {
        list = KeywordList(cfTagSet, ctx.assist.settings.engine);
    } else {
        // HTML is no part of a query.
        if (ctx.inQueryRegion == 1)
            return;
        list = KeywordList(htmlTagSet, ctx.assist.settings.engine);
    }
    if (list)
        ShowList(ctx, typed, list);
}

void OfferClosingTag(const CaretContext &ctx, int typed, LexAccessor &accessor) {
    ScanState parentScan;
    const char *name = ctx.lineScan.openTagCount > 0 ? LastOpenTag(ctx.lineScan)
                                                     : ParentOpenTag(ctx, accessor, parentScan);
    if (!name)
        return;

    // A ColdFusion tag's entry carries one trailing space; an HTML tag's none.
    size_t length = std::strlen(name);
    if (length > 0 && name[length - 1] == ' ')
        --length;
    // A name too long for the proposal with its ">" is not proposed at all.
    if (length == 0 || length + 2 > static_cast<size_t>(proposalRoom))
        return;
    char proposal[proposalRoom];
    std::memcpy(proposal, name, length);
    proposal[length] = '>';
    proposal[length + 1] = '\0';
    ShowList(ctx, typed, proposal);
}
