// "#" expressions, single- and double-quoted strings, and the braces of
// cfscript. A doubled "#" or a doubled quote is text and toggles nothing.
#include "lexer/LexStyle.h"
#include "lexer/MarkupWalk.h"

namespace {

bool IsComment(int style) {
    return style == Comment || style == BlockComment;
}

}  // namespace

// "#": an expression opens where ColdFusion evaluates it: inside cfoutput,
// inside the value of a ColdFusion tag's attribute, and inside cfquery.
void MarkupWalk::HashSign() {
    if (sc.ch != '#')
        return;
    const bool inOutput = !IsComment(Style()) && cfoutputDepth > 0;
    const bool inAttributeValue = Style() == DoubleQuoted &&
                                  (scan.styleBeforeDoubleQuote == CfTag || scan.styleBeforeAttributeQuote == CfTag);
    if (!inOutput && !inAttributeValue && !scan.inHashExpression && !query.active)
        return;
    if (sc.chNext == '#') {
        sc.Forward();
        return;
    }
    scan.inHashExpression = !scan.inHashExpression;
    if (!applyStyles)
        return;
    if (scan.inHashExpression) {
        scan.styleBeforeHash = Style();
        sc.SetState(Expression);
    } else {
        // The closing "#" still belongs to the expression.
        SetPendingStyle(scan.styleBeforeHash);
    }
}

// Braces of cfscript fold, strings included.
void MarkupWalk::Braces() {
    if ((sc.ch != '{' && sc.ch != '}') || !applyStyles || !cfScript.active || IsComment(Style()))
        return;
    if (sc.ch == '{')
        ++levelCurrent;
    else if (sc.ch == '}')
        --levelCurrent;
}

// Single quote. Only code makes single-quoted strings: expressions, SQL,
// cfscript, expression-tag bodies and script blocks; in markup and style
// sheets the quote is text. Answers quoteTaken when the character was one.
StepResult MarkupWalk::SingleQuote() {
    if (sc.ch != '\'')
        return StepResult::carryOn;
    const bool inCode = scan.inHashExpression || query.active || cfScript.active || scan.inExpressionTag ||
                        script.active;
    if (Style() == DoubleQuoted || !inCode || IsComment(Style()))
        return StepResult::quoteTaken;
    if (sc.chNext == '\'') {
        sc.Forward();
        return StepResult::quoteTaken;
    }
    scan.inSingleQuote = !scan.inSingleQuote;
    if (!applyStyles)
        return StepResult::quoteTaken;
    if (scan.inSingleQuote) {
        scan.styleBeforeSingleQuote = Style();
        sc.SetState(SingleQuoted);
    } else {
        SetPendingStyle(scan.styleBeforeSingleQuote);
    }
    return StepResult::quoteTaken;
}

// Or-ed as bits, not tried one by one: which of them holds changes from one
// quote to the next, and the branches would mispredict.
bool MarkupWalk::DoubleQuoteCounts() const {
    if (IsComment(Style()))
        return false;
    return ((Style() == CfTag) | (Style() == DoubleQuoted) | scan.inHashExpression | query.active |
            cfScript.active | script.active | scan.inExpressionTag) != 0;
}

// The value of a ColdFusion tag's attribute is a string of its own kind, so
// that a general string inside a "#" expression in it closes back into the
// expression, and the value's own closing quote back into the tag.
bool MarkupWalk::IsAttributeQuote() const {
    return Style() == CfTag ||
           (scan.styleBeforeAttributeQuote == CfTag && scan.styleBeforeDoubleQuote == 0 && Style() != Expression);
}

// Double quote
void MarkupWalk::DoubleQuote() {
    if (sc.ch != '"' || Style() == SingleQuoted || !DoubleQuoteCounts())
        return;
    if (sc.chNext == '"') {
        sc.Forward();
        return;
    }
    const bool attribute = IsAttributeQuote();
    unsigned char &open = attribute ? scan.inAttributeQuote : scan.inDoubleQuote;
    int &styleBefore = attribute ? scan.styleBeforeAttributeQuote : scan.styleBeforeDoubleQuote;
    open = !open;
    if (!applyStyles)
        return;
    if (open) {
        styleBefore = Style();
        sc.SetState(DoubleQuoted);
    } else {
        SetPendingStyle(styleBefore);
        styleBefore = Default;
    }
}
