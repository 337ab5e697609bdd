// The character-added handler. Its steps run in a fixed order; the first that
// decides ends the handling of the character.
#include "assist/CharAdded.h"

#include <cstring>

#include "assist/AssistSettings.h"
#include "assist/CaretContext.h"
#include "assist/FunctionTip.h"
#include "assist/Offers.h"
#include "lexer/LanguageData.h"
#include "lexer/LexStyle.h"
#include "lexer/ScanMarkup.h"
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

// Asks the editor about the caret and scans the caret's line up to it. False
// when the editor's answers do not describe a place in the document the lexer
// styled, for a scan there would read outside it. The document's length comes
// through the accessor, which knows the document's layout.
bool ReadCaretContext(CaretContext &ctx, LexAccessor &accessor) {
    const EditorView &view = ctx.view;
    ctx.caretPos = view.GetCurrentPos();
    ctx.caretLine = view.LineFromPosition(ctx.caretPos);
    ctx.lineStart = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(ctx.caretLine)));

    // Only the two region bits are wanted; the matchers read them as the lexer does.
    // A garbage line of INT_MIN wraps instead of overflowing.
    const int previousLine = static_cast<int>(static_cast<unsigned int>(ctx.caretLine) - 1u);
    const int previousLineState = view.GetLineState(previousLine);
    QueryMatcher query;
    CfScriptMatcher cfScript;
    query.LoadFrom(previousLineState);
    cfScript.LoadFrom(previousLineState);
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
    ScanMarkup(ctx.lineScan, static_cast<unsigned int>(ctx.lineStart), ctx.column, lineStartStyle, accessor, false);
    return true;
}

}  // namespace

void HandleCharAdded(TagOpenMark &mark, const HostWindow &host, int ch) {
    // Line breaks
    if (ch == '\r' || ch == '\n')
        return;

    // Only the document this lexer styled last
    LanguageData *context = LanguageData::Instance();
    if (context->host.GetCurrentBufferId() != context->styledBufferId)
        return;
    IDocument *document = context->lastDocument;
    if (!document)
        return;

    CaretContext ctx;
    ctx.view = host.GetCurrentScintilla();

    // An open list deals with typed characters itself; a space may start a new one.
    if (ctx.view.AutoCActive() && ch != ' ') {
        if (ch == '>')
            ctx.view.Send(SCI_AUTOCCANCEL);
        return;
    }

    LexAccessor accessor(document);
    if (!ReadCaretContext(ctx, accessor))
        return;

    // Inside a ColdFusion tag: attribute values and names
    if (IsMarkupStyle(ctx.styleAfterCaret)) {
        const int c1 = ctx.view.GetCharAt(ctx.wordStart - 1);
        const int c2 = ctx.view.GetCharAt(ctx.wordStart - 2);
        if (c1 == '"' && c2 == '=') {
            OfferAttributeValues(ctx);
            return;
        }
        if (c1 == ' ' && ctx.lineScan.openingTag == 1) {
            OfferAttributeNames(ctx);
            return;
        }
    }

    // Call tip
    if (ch == '(' && settings.callTips && (ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0)) {
        if (ShowFunctionTip(ctx))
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
