// The character-added handler. Its steps run in a fixed order; the first that
// decides ends the handling of the character.
#include "assist/CharAdded.h"

#include <cstring>
#include <string>

#include "assist/CaretPlace.h"
#include "assist/OpenList.h"
#include "assist/CaretContext.h"
#include "assist/FunctionTip.h"
#include "assist/PageFunctionTip.h"
#include "assist/Offers.h"
#include "assist/ViewDocument.h"
#include "lexer/CharacterClasses.h"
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
    ctx.assist.caretLine.Scan(ctx.lineScan, PluginRunInputs(), static_cast<unsigned int>(ctx.lineStart), ctx.column,
                              lineStartStyle, accessor);
    ctx.placeStyle = PlaceStyle(ctx, ch, accessor);
    return true;
}

}  // namespace

void HandleCharAdded(AssistState &assist, TagOpenMark &mark, ShownList &shown, MemberTipChoices &memberTips,
                     const HostWindow &host, int ch) {
    // Line breaks
    if (ch == '\r' || ch == '\n')
        return;

    CaretContext ctx(assist);
    ctx.view = host.GetCurrentScintilla();
    ctx.shownList = &shown;
    ctx.memberTips = &memberTips;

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

    // An open list of ours deals with typed characters itself; a space may
    // start a new one, and so may a dot, which goes on no word of a list of
    // words. Any other list gives way to an offer of ours, and is left alone
    // where we have none.
    std::string typedInList;
    const OpenList open = ClassifyOpenList(ctx.view, shown, typedInList);
    switch (open) {
    case OpenList::ours:
        if (ch != ' ' && ch != '.') {
            TypeIntoOurList(ctx.view, shown, typedInList, ch);
            return;
        }
        break;
    case OpenList::oursCloses:
        break;
    case OpenList::none:
    case OpenList::theirs:
        shown.Forget();
        break;
    }

    ctx.document = document;
    LexAccessor accessor(document);
    if (!ReadCaretContext(ctx, ch, accessor))
        return;

    // Inside a ColdFusion tag: attribute values and names
    if (IsMarkupStyle(ctx.placeStyle)) {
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
    if (ch == '(' && assist.settings.callTips && InExpressionPlace(ctx, accessor)) {
        if (ShowCallTip(ctx))
            return;
    }
    // The function names inside a "#" expression, whatever text follows it.
    if (InHashExpression(ctx, accessor) && InKeywordWindow(ctx.typedLength)) {
        OfferScriptKeywords(ctx, accessor);
        return;
    }

    if (ctx.placeStyle != Default && ctx.placeStyle != Expression)
        return;

    // After "expression." the receiver's methods, never the global names.
    if ((ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0 || ctx.placeStyle == Expression) &&
        OfferMemberMethods(ctx))
        return;

    // Keywords; both may be offered, the second list replacing the first.
    if (ctx.inQueryRegion == 1 && ctx.placeStyle == Default && InKeywordWindow(ctx.typedLength))
        OfferQueryKeywords(ctx, accessor);
    if ((ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0 || ctx.placeStyle == Expression) &&
        InKeywordWindow(ctx.typedLength))
        OfferScriptKeywords(ctx, accessor);

    // The "<" mark
    if (ch == '<' && ctx.placeStyle != Expression) {
        Arm(mark, ctx.caretPos);
        return;
    }
    // In cfscript a "<" is mostly a comparison; only a closing tag keeps the mark.
    if (IsArmed(mark) && ctx.inCfScriptRegion == 1 && ch != '/') {
        Clear(mark);
        return;
    }
    if (!IsArmed(mark) || ctx.placeStyle == Expression)
        return;
    // The tag name is complete: its list goes, another one is left alone.
    if (ch == ' ' || ch == '>') {
        Clear(mark);
        if (open != OpenList::theirs)
            ctx.view.Send(SCI_AUTOCCANCEL);
        return;
    }
    const int typed = ctx.caretPos - mark.position;
    if (typed < 1 || typed > 14)
        return;
    const int t1 = ctx.view.GetCharAt(mark.position);
    const int t2 = typed >= 2 ? ctx.view.GetCharAt(mark.position + 1) : 0;
    if (t1 == '/') {
        OfferClosingTag(ctx, typed - 1, accessor);
        return;
    }
    if (ctx.inCfScriptRegion == 0)
        OfferTagNames(ctx, typed, t1, t2);
}

// What typing at the caret would offer there, asked for by the user (after
// Escape, say): the tip of the call the caret is in, else the list the
// character before the caret brings, with the tag mark set as typing the
// tag's name would have left it.
void ShowOfferAtCaret(AssistState &assist, TagOpenMark &mark, ShownList &shown, MemberTipChoices &memberTips,
                      const HostWindow &host) {
    CaretContext ctx(assist);
    ctx.view = host.GetCurrentScintilla();
    ctx.memberTips = &memberTips;
    IDocument *document = AskViewDocument(ctx.view).document;
    if (!document)
        return;
    // The character before the caret stands for the one typed last.
    const int ch = static_cast<unsigned char>(ctx.view.GetCharAt(ctx.view.GetCurrentPos() - 1));
    LexAccessor accessor(document);
    if (!ReadCaretContext(ctx, ch, accessor) || ctx.caretPos == 0)
        return;
    if (assist.settings.callTips && InExpressionPlace(ctx, accessor) &&
        ShowTipOfCallAtCaret(ctx, document, static_cast<int>(host.Send(NPPM_GETCURRENTBUFFERID))))
        return;

    // A tag's name being written: "<" or "</" before the name characters.
    int nameStart = ctx.caretPos;
    while (nameStart > ctx.lineStart && TagNameChars.Contains(static_cast<unsigned char>(accessor[nameStart - 1])))
        --nameStart;
    int markAt = -1;
    if (nameStart > ctx.lineStart && accessor[nameStart - 1] == '<')
        markAt = nameStart;
    else if (nameStart - 1 > ctx.lineStart && accessor[nameStart - 1] == '/' && accessor[nameStart - 2] == '<')
        markAt = nameStart - 1;
    if (markAt >= 0)
        Arm(mark, markAt);
    else
        Clear(mark);
    // Whatever list is open gives way to ours.
    if (ctx.view.AutoCActive())
        ctx.view.Send(SCI_AUTOCCANCEL);
    HandleCharAdded(assist, mark, shown, memberTips, host, ch);
}
