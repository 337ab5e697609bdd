// One matcher per keyword region (cfquery, cfscript, script, style): whether
// the region is open, the line-state bit that carries this to the next line,
// the region's keyword set and the style its keywords get, and the test that
// decides whether a listed word may be styled where it begins.
#pragma once

#include "lexer/LexStyle.h"
#include "lexer/ScanState.h"
#include "platform/StyleContext.h"
#include "platform/WordList.h"

class WordMatcher {
public:
    int lineStateBit = 0;
    int style = 0;
    int active = 0;
    // Set by the creator before the first keyword test; not owned.
    const WordList *words = nullptr;

    // Inside the body of an expression tag no region keyword is styled but
    // cfscript's.
    static bool OutsideExpressionTagBody(const ScanState &scan) { return scan.inExpressionTag == 0; }

    void LoadFrom(int lineState);
    // Changes only this matcher's bit of the word.
    void StoreInto(int &lineState) const;
};

// The tests are asked for nearly every word of an open region, so they are
// plain inline code rather than calls. The cursor stands on the first
// character of the word.

class QueryMatcher : public WordMatcher {
public:
    QueryMatcher();
    // SQL strings and comments show their keywords; only "#" expressions hide them.
    bool AllowsKeyword(const StyleContext &cursor) const { return cursor.state != Expression; }
    bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const {
        return OutsideExpressionTagBody(scan) && AllowsKeyword(cursor);
    }
};

class CfScriptMatcher : public WordMatcher {
public:
    CfScriptMatcher();
    static constexpr bool AllowsKeywordInStyle(int style) {
        switch (style) {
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
    bool AllowsKeyword(const StyleContext &cursor) const { return AllowsKeywordInStyle(cursor.state); }
    // Keywords of cfscript are also those of expression-tag bodies.
    bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &) const { return AllowsKeyword(cursor); }
};

class ScriptMatcher : public WordMatcher {
public:
    ScriptMatcher();
    bool AllowsKeyword(const StyleContext &cursor) const { return cursor.state != Expression; }
    bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const {
        return OutsideExpressionTagBody(scan) && AllowsKeyword(cursor);
    }
};

class StyleMatcher : public WordMatcher {
public:
    StyleMatcher();
    // A word right after "#" or "." is an id or class selector, not a property.
    bool AllowsKeyword(const StyleContext &cursor) const {
        if (cursor.state == Expression)
            return false;
        const char before = cursor.Styler().SafeGetCharAt(cursor.currentPos - 1, ' ');
        return before != '#' && before != '.';
    }
    bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const {
        return OutsideExpressionTagBody(scan) && AllowsKeyword(cursor);
    }
};
