#include "assist/CaretPlace.h"

#include <cstring>

#include "lexer/LexStyle.h"

bool InQuotedValue(const ScanState &scan) {
    return scan.inAttributeQuote || scan.inDoubleQuote || scan.inSingleQuote;
}

namespace {

// Whether a "#" expression is still open after the character at position,
// which has the expression's style: a "#" that follows the expression's own
// text closes it.
bool ExpressionGoesOnAfter(LexAccessor &accessor, int position, int lineStart) {
    return !(accessor[position] == '#' && position > lineStart &&
             (accessor.StyleAt(position - 1) & StyleMask) == Expression);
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

bool EndsWith(LexAccessor &accessor, int last, int from, const char *marker) {
    const int length = static_cast<int>(std::strlen(marker));
    if (last - length + 1 < from)
        return false;
    for (int i = 0; i < length; ++i) {
        if (accessor[last - length + 1 + i] != marker[i])
            return false;
    }
    return true;
}

// With text after the caret on its line. What the lexer carries on with
// past the character before the typed one: the style that character has,
// unless it ended its tag, comment or expression there. The scan tells an
// expression still open where it knows one (a cfoutput opened on the
// caret's own line counts for the lexer's styles only). The first character of a line goes on from the
// line end before it, which holds the style carried into the line.
int StyleBeforeText(const CaretContext &ctx, LexAccessor &accessor) {
    if (ctx.lineScan.inHashExpression)
        return Expression;
    const int before = ctx.caretPos - 2;
    if (before < ctx.lineStart)
        return ctx.lineStart > 0 ? accessor.StyleAt(ctx.lineStart - 1) & StyleMask : Default;
    const int style = accessor.StyleAt(before) & StyleMask;
    const char last = accessor[before];
    switch (style) {
    case CfTag:
    case HtmlTag:
        return last == '>' ? Default : style;
    case KnownAttribute:
    case UnknownAttribute:
        return CfTag;
    case DoubleQuoted:
        // A string of an expression tag's code ends at its closing quote.
        if (InQuotedValue(ctx.lineScan))
            return DoubleQuoted;
        return ctx.lineScan.inExpressionTag ? Default : DoubleQuoted;
    case Comment:
    case CfComment:
        return EndsWith(accessor, before, ctx.lineStart, "-->") ? Default : style;
    case BlockComment:
        return EndsWith(accessor, before, ctx.lineStart, "*/") ? Default : style;
    case Expression:
        return ExpressionGoesOnAfter(accessor, before, ctx.lineStart) ? Expression : Default;
    default:
        return Default;
    }
}

}  // namespace

// A line end after the caret holds the style the lexer carried to the end
// of the line, which is the caret's place as it was before the typed
// character (an empty line, the end of a line). Past the document's end
// and before other text it is worked out from what precedes the caret.
int PlaceStyle(const CaretContext &ctx, int ch, LexAccessor &accessor) {
    if (ctx.caretPos == accessor.Length())
        return StyleAtDocumentEnd(ctx, ch, accessor);
    const char next = accessor[ctx.caretPos];
    if (next == '\r' || next == '\n')
        return ctx.styleAfterCaret;
    return StyleBeforeText(ctx, accessor);
}

// The scan knows an expression in cfoutput begun on an earlier line;
// anywhere else (cfoutput opened on the caret's line, the value of a
// ColdFusion tag's attribute) the lexer's style of the character before the
// typed one tells.
bool InHashExpression(const CaretContext &ctx, LexAccessor &accessor) {
    if (ctx.lineScan.inHashExpression)
        return true;
    const int before = ctx.caretPos - 2;
    return before >= ctx.lineStart && (accessor.StyleAt(before) & StyleMask) == Expression &&
           ExpressionGoesOnAfter(accessor, before, ctx.lineStart);
}

bool InExpressionPlace(const CaretContext &ctx, LexAccessor &accessor) {
    return ctx.inCfScriptRegion == 1 || ctx.lineScan.inExpressionTag != 0 || InHashExpression(ctx, accessor);
}
