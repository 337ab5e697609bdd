/*
 * Decides whether a listed word may take its region's style, and carries each region's open flag
 * from line to line. AllowsKeywordIn adds the expression-tag test to AllowsKeyword, which the
 * derived matchers narrow by the cursor's state. LoadFrom and StoreInto move active through one
 * bit of the line state; each constructor picks a different bit, so the four regions can share
 * that word.
 */
#include "lexer/WordMatcher.h"

#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/ScanState.h"

bool WordMatcher::AllowsKeyword(const StyleContext &) const {
    return true;
}

bool WordMatcher::AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const {
    return AllowsKeyword(cursor) && scan.inExpressionTag == 0;
}

void WordMatcher::LoadFrom(int lineState) {
    active = LineState::Bit(lineState, lineStateBit);
}

void WordMatcher::StoreInto(int &lineState) const {
    lineState = LineState::WithBit(lineState, lineStateBit, active);
}

QueryMatcher::QueryMatcher() {
    lineStateBit = 16;
    style = QueryKeyword;
}

// SQL strings and comments show their keywords; only "#" expressions hide them.
bool QueryMatcher::AllowsKeyword(const StyleContext &cursor) const {
    return cursor.state != Expression;
}

CfScriptMatcher::CfScriptMatcher() {
    lineStateBit = 17;
    style = CfScriptKeyword;
}

bool CfScriptMatcher::AllowsKeyword(const StyleContext &cursor) const {
    switch (cursor.state) {
    case Expression:
    case Comment:
    case BlockComment:
    case SingleQuoted:
    case DoubleQuoted:
        return false;
    default:
        return true;
    }
}

// Leaves out the base's inExpressionTag test, so in a cfset body this is the one region matcher
// that can still answer true.
bool CfScriptMatcher::AllowsKeywordIn(const StyleContext &cursor, const ScanState &) const {
    return AllowsKeyword(cursor);
}

ScriptMatcher::ScriptMatcher() {
    lineStateBit = 18;
    style = ScriptKeyword;
}

bool ScriptMatcher::AllowsKeyword(const StyleContext &cursor) const {
    return cursor.state != Expression;
}

StyleMatcher::StyleMatcher() {
    lineStateBit = 19;
    style = StyleSheetKeyword;
}

// A word right after "#" or "." is an id or class selector, not a property.
bool StyleMatcher::AllowsKeyword(const StyleContext &cursor) const {
    if (cursor.state == Expression)
        return false;
    // At position 0 no byte precedes the word, and the default ' ' lets it pass.
    const char before = cursor.Styler().SafeGetCharAt(cursor.currentPos - 1, ' ');
    return before != '#' && before != '.';
}
