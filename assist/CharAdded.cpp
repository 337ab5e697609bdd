// The character-added handler. Its steps run in a fixed order; the first that
// decides ends the handling of the character.
#include "assist/CharAdded.h"

#include <cstring>
#include <string>

#include "assist/AssistSettings.h"
#include "assist/CaretContext.h"
#include "assist/PageFunctionTip.h"
#include "assist/LineScanCheckpoint.h"
#include "assist/Offers.h"
#include "assist/ViewDocument.h"
#include "lexer/LexStyle.h"
#include "lexer/ScanMarkup.h"
#include "lexer/ScriptComponent.h"
#include "lexer/WordMatcher.h"

namespace {

const char armedText[] = "<";
const char clearedText[] = "";

bool IsArmed(const TagOpenMark &mark) {
    return mark.text && std::strcmp(mark.text, armedText) == 0;
}

void Arm(TagOpenMark &mark, int position) {
    mark.position = position;
    mark.text = armedText;
}

void Clear(TagOpenMark &mark) {
    mark.position = 0;
    mark.text = clearedText;
}

bool IsMarkupStyle(int style) {
    return style == CfTag || style == DoubleQuoted || style == UnknownAttribute;
}

bool InKeywordWindow(int typedLength) {
    return typedLength >= 3 && typedLength <= 14;
}

bool InQuotedValue(const ScanState &scan) {
    return scan.inAttributeQuote || scan.inDoubleQuote || scan.inSingleQuote;
}

// A new page is styled only once it holds a character, so its first "<" is
// typed before our lexer has a document to answer with. The editor alone
// tells what the mark needs, and the next character, typed after the
// editor's restyle, goes on from the mark as anywhere else.
void ArmBeforeFirstStyling(TagOpenMark &mark, const EditorView &view) {
    if (view.AutoCActive())
        return;
    const int caret = view.GetCurrentPos();
    if (caret >= 1 && view.GetStyleAt(caret) == Default)
        Arm(mark, caret);
}

// At the document's end no character follows the caret and the editor
// answers style 0 there. Inside a tag the style of the character after the
// caret is the tag's, as the lexer carried it on from the character before
// the typed one (the typed one is not styled yet); at the end that
// character itself tells, unless it is the ">" that closed the tag. A string
// in the expression of cfset or cfif is no attribute value, and every other
// place at the end stays Default.
int StyleAtDocumentEnd(const CaretContext &ctx, int ch, LexAccessor &accessor) {
    if (ch < 0 || ch >= 0x80)
        return Default;
    const int before = ctx.caretPos - 2;
    if (before < ctx.lineStart)
        return Default;
    const int style = accessor.StyleAt(before) & StyleMask;
    switch (style) {
    case CfTag:
        return accessor[before] == '>' ? Default : CfTag;
    case KnownAttribute:
    case UnknownAttribute:
        return CfTag;
    case DoubleQuoted:
        return ctx.lineScan.inExpressionTag ? Default : DoubleQuoted;
    default:
        return Default;
    }
}

// Whether the open list is the one we showed last and the component, which
// searches it right after this call, will find no entry beginning with the
// text typed since its start: then the list is as good as closed.
bool OurListCloses(const EditorView &view, const ShownList &shown) {
    if (!shown.Remembered() || view.AutoCPosStart() != shown.Start())
        return false;
    const int from = shown.WordStart();
    const int caret = view.GetCurrentPos();
    if (from < 0 || caret < from)
        return false;
    const size_t length = static_cast<size_t>(caret - from);
    if (length > shown.LongestEntry())
        return true;
    std::string typed(length, '\0');
    for (size_t i = 0; i < length; ++i)
        typed[i] = static_cast<char>(view.GetCharAt(from + static_cast<int>(i)));
    return !shown.Finds(typed.data(), length);
}

// Asks the editor about the caret and scans the caret's line up to it, from
// the checkpoint of an earlier key where it still holds. False
// when the editor's answers do not describe a place in the document the lexer
// styled, for a scan there would read outside it. The document's length comes
// through the accessor, which knows the document's layout.
bool ReadCaretContext(CaretContext &ctx, int ch, LexAccessor &accessor) {
    const EditorView &view = ctx.view;
    ctx.caretPos = view.GetCurrentPos();
    ctx.caretLine = view.LineFromPosition(ctx.caretPos);
    ctx.lineStart = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(ctx.caretLine)));

    // Only the two region bits are wanted; the matchers read them as the lexer does.
    // A garbage line of INT_MIN wraps instead of overflowing. The first line
    // has no line before it: there, as for the lexer, only a script
    // component begins inside the cfscript region.
    QueryMatcher query;
    CfScriptMatcher cfScript;
    if (ctx.caretLine != 0) {
        const int previousLine = static_cast<int>(static_cast<unsigned int>(ctx.caretLine) - 1u);
        const int previousLineState = view.GetLineState(previousLine);
        query.LoadFrom(previousLineState);
        cfScript.LoadFrom(previousLineState);
    } else {
        cfScript.active = IsScriptComponent(accessor) ? 1 : 0;
    }
    ctx.inQueryRegion = query.active;
    ctx.inCfScriptRegion = cfScript.active;

    ctx.wordStart = static_cast<int>(view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(ctx.caretPos), 1));
    ctx.styleAfterCaret = view.GetStyleAt(ctx.caretPos);
    const int lineStartStyle = view.GetStyleAt(ctx.lineStart);

    if (ctx.caretPos < 0 || ctx.caretPos > accessor.Length() || ctx.lineStart < 0 ||
        ctx.lineStart > ctx.caretPos || ctx.wordStart < 0 || ctx.wordStart > ctx.caretPos)
        return false;
    ctx.column = ctx.caretPos - ctx.lineStart;
    ctx.typedLength = ctx.caretPos - ctx.wordStart;
    CaretLineCheckpoint().Scan(ctx.lineScan, PluginRunInputs(), static_cast<unsigned int>(ctx.lineStart), ctx.column,
                               lineStartStyle, accessor);
    if (ctx.caretPos == accessor.Length())
        ctx.styleAfterCaret = StyleAtDocumentEnd(ctx, ch, accessor);
    return true;
}

}  // namespace

void HandleCharAdded(TagOpenMark &mark, ShownList &shown, const HostWindow &host, int ch) {
    // Line breaks
    if (ch == '\r' || ch == '\n')
        return;

    CaretContext ctx;
    ctx.view = host.GetCurrentScintilla();
    ctx.shownList = &shown;

    // Only a document this plug-in's lexer styled, asked of the view typed in;
    // every later step reads that document and no other. Before its first
    // styling only the "<" step runs, on the editor's answers.
    const ViewDocument asked = AskViewDocument(ctx.view);
    IDocument *document = asked.document;
    if (!document) {
        if (asked.ours && ch == '<')
            ArmBeforeFirstStyling(mark, ctx.view);
        return;
    }

    // An open list deals with typed characters itself; a space may start a
    // new one. Ours, when no entry can go on with this character, closes
    // right after this call: the character then counts as typed with no list.
    // So does the editor's list of the document's words at the "(" after a
    // function the page defines, which is always among those words.
    if (ctx.view.AutoCActive()) {
        const bool callsPageFunction = ch == '(' && settings.callTips && CallsPageFunction(ctx.view, document);
        if (ch != ' ' && !callsPageFunction && !OurListCloses(ctx.view, shown)) {
            if (ch == '>')
                ctx.view.Send(SCI_AUTOCCANCEL);
            return;
        }
    } else {
        shown.Forget();
    }

    ctx.document = document;
    LexAccessor accessor(document);
    if (!ReadCaretContext(ctx, ch, accessor))
        return;

    // Inside a ColdFusion tag: attribute values and names
    if (IsMarkupStyle(ctx.styleAfterCaret)) {
        const int c1 = ctx.view.GetCharAt(ctx.wordStart - 1);
        const int c2 = ctx.view.GetCharAt(ctx.wordStart - 2);
        if (c1 == '"' && c2 == '=') {
            OfferAttributeValues(ctx);
            return;
        }
        // A space inside a quoted value is part of the value.
        if (c1 == ' ' && ctx.lineScan.openingTag == 1 && !InQuotedValue(ctx.lineScan)) {
            OfferAttributeNames(ctx);
            return;
        }
    }

    // Call tip
    if (ch == '(' && settings.callTips && (ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0)) {
        if (ShowCallTip(ctx))
            return;
    }

    if (ctx.styleAfterCaret != Default && ctx.styleAfterCaret != Expression)
        return;

    // Keywords; both may be offered, the second list replacing the first.
    if (ctx.inQueryRegion == 1 && ctx.styleAfterCaret == Default && InKeywordWindow(ctx.typedLength))
        OfferQueryKeywords(ctx);
    if ((ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0 || ctx.styleAfterCaret == Expression) &&
        InKeywordWindow(ctx.typedLength))
        OfferScriptKeywords(ctx);

    // The "<" mark
    if (ch == '<' && ctx.styleAfterCaret != Expression) {
        Arm(mark, ctx.caretPos);
        return;
    }
    // In cfscript a "<" is mostly a comparison; only a closing tag keeps the mark.
    if (IsArmed(mark) && ctx.inCfScriptRegion == 1 && ch != '/') {
        Clear(mark);
        return;
    }
    if (!IsArmed(mark) || ctx.styleAfterCaret == Expression)
        return;
    // The tag name is complete.
    if (ch == ' ' || ch == '>') {
        Clear(mark);
        ctx.view.Send(SCI_AUTOCCANCEL);
        return;
    }
    const int typed = ctx.caretPos - mark.position;
    if (typed < 1 || typed > 14)
        return;
    const int t1 = ctx.view.GetCharAt(mark.position);
    const int t2 = ctx.view.GetCharAt(mark.position + 1);
    if (t1 == '/') {
        OfferClosingTag(ctx, typed - 1, accessor);
        return;
    }
    if (typed >= 2 && ctx.inCfScriptRegion == 0)
        OfferTagNames(ctx, typed, t1, t2);
}
