// One matcher per keyword region (cfquery, cfscript, script, style): whether
// the region is open, the line-state bit that carries this to the next line,
// the region's keyword set and the style its keywords get, and the test that
// decides whether a listed word may be styled where it begins.
#pragma once

#include "platform/StyleContext.h"
#include "platform/WordList.h"

struct ScanState;

class WordMatcher {
public:
    int lineStateBit = 0;
    int style = 0;
    int active = 0;
    // Set by the creator before the first keyword test; not owned.
    const WordList *words = nullptr;

    WordMatcher() = default;
    virtual ~WordMatcher() = default;

    // The cursor stands on the first character of the word.
    virtual bool AllowsKeyword(const StyleContext &cursor) const;
    // Inside the body of an expression tag no region keyword is styled.
    virtual bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const;

    void LoadFrom(int lineState);
    // Changes only this matcher's bit of the word.
    void StoreInto(int &lineState) const;
};

class QueryMatcher : public WordMatcher {
public:
    QueryMatcher();
    bool AllowsKeyword(const StyleContext &cursor) const override;
};

class CfScriptMatcher : public WordMatcher {
public:
    CfScriptMatcher();
    bool AllowsKeyword(const StyleContext &cursor) const override;
    // Keywords of cfscript are also those of expression-tag bodies.
    bool AllowsKeywordIn(const StyleContext &cursor, const ScanState &scan) const override;
};

class ScriptMatcher : public WordMatcher {
public:
    ScriptMatcher();
    bool AllowsKeyword(const StyleContext &cursor) const override;
};

class StyleMatcher : public WordMatcher {
public:
    StyleMatcher();
    bool AllowsKeyword(const StyleContext &cursor) const override;
};
