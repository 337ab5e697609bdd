// The working state of one run of ScanMarkup and its steps, shared by the
// files that implement them. Not for use outside the engine.
#pragma once

#include <climits>
#include <optional>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/ScanInputs.h"
#include "lexer/ScanPoint.h"
#include "lexer/ScanState.h"
#include "lexer/StepStarts.h"
#include "lexer/TagNameMemo.h"
#include "lexer/TagRoles.h"
#include "lexer/WordMatcher.h"
#include "platform/LexAccessor.h"
#include "platform/StyleContext.h"
#include "platform/WordList.h"

struct sqlite3;

// The four regions' matchers, in the order in which keywords are tried.
struct RegionMatchers {
    QueryMatcher *query;
    CfScriptMatcher *cfScript;
    ScriptMatcher *script;
    StyleMatcher *styleSheet;
};

// The bytes from the cursor on, up to a count, as GetRelative answers them:
// read from the accessor's window when it holds them all, else one by one.
// Names and words are read this way, byte after byte.
class BytesAhead {
public:
    BytesAhead(StyleContext &sc, LexAccessor &accessor, int count) : sc(sc) {
        int available = 0;
        const char *window = accessor.BufferFrom(sc.currentPos, available);
        bytes = available >= count ? window : nullptr;
    }
    int operator[](int n) const { return bytes ? static_cast<unsigned char>(bytes[n]) : sc.GetRelative(n); }

private:
    StyleContext &sc;
    const char *bytes;
};

// What a run carries in from the lines before it.
struct CarriedState {
    int levelPrev;
    int cfCommentDepth;
    int cfoutputDepth;
    int resumeStyle;
};

// What a step leaves for the steps after it within the same character.
enum class StepResult {
    carryOn,        // the later steps run
    quoteTaken,     // the character was a single quote: the double-quote step does not run
    characterDone,  // no later step runs; the walk moves on to the next character
};

class MarkupWalk {
public:
    enum : int { maxNameLength = 100 };

    MarkupWalk(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length, int initStyle,
               LexAccessor &accessor, bool applyStyles, const RegionMatchers &matchers, const CarriedState &carried);

    void Run();
    // Walks on while the cursor stands before until (and in the range), then
    // stops at the top of the character it stands on; Run goes on from there.
    void Walk(unsigned int until);
    int Position() const { return sc.currentPos; }
    ScanPoint::Setup Setup(unsigned int start) const;
    void Save(ScanPoint &point) const;
    void Restore(const ScanPoint &point);
    // Notes every stored style read, while not null.
    void NoteStyleReads(std::vector<StyleRead> *reads) { styleReads = reads; }

private:
    // The walk (ScanMarkup.cpp).
    bool InRange() const;
    void ApplyPendingStyle();
    bool EndLine();
    void Advance();
    void FinishLineAtCursor();
    bool AdvanceOverPlainText(unsigned char &stops);
    bool ForwardOverPlainText(unsigned char &stops);
    void ForwardOverBytes(int bytes);
    void ForwardOverCharacters(int target);
    void ForwardOverHeldBytes(const char *window, int bytes);
    bool StepsAtCursor(unsigned char &stops);
    void MarkupSteps();
    void AllSteps();
    void TagSteps();
    void TagStepsAtCursor();
    unsigned char StepStartMask() const;  // inline below, with the gates
    unsigned char PlainTextStops() const;
    bool AttributeGateOpen() const;  // inline below: asked for every space
    void PassPlainText(unsigned char stops);
    void PassPlainTextInline(unsigned char stops);
    bool PassPlainTextInWindow(int next, unsigned char stops);
    void SetPendingStyle(int style);
    void SetState(int style);
    int Style() const { return sc.state; }
    int CursorLine();  // inline below: asked at every line end
    // Asked once a run, or after a restored point: out of the line end's way.
    [[gnu::cold]] int LookUpCursorLine();
    void CarryLineOn(int line);
    void ForgetCursorLine();
    bool AnyRegionOpen() const;
    void UpdateGates();
    // Keywords may be styled in some style only while one is open.
    bool RegionOrExpressionTagOpen() const { return keywordGateStyles != 0; }
    unsigned int RegionBits() const;

    // Comments (MarkupComments.cpp).
    void OpenCfComment();
    void CloseCfComment();
    void OpenHtmlComment();
    void CloseHtmlComment();
    void SkipCdata();
    void OpenBlockComment();
    StepResult CloseBlockComment();

    // Strings, expressions and braces (MarkupStrings.cpp).
    void HashSign();
    void Braces();
    StepResult SingleQuote();
    void DoubleQuote();
    bool DoubleQuoteCounts() const;
    bool IsAttributeQuote() const;

    // Keywords of the open regions (MarkupKeywords.cpp).
    void Keywords();               // inline below: asked at nearly every character that starts a step
    void KeywordAtCursor();
    bool KeywordGateOpen() const;  // inline below: asked for nearly every letter
    bool WordGateOpen() const;     // inline below, with KeywordGateOpen
    bool WordAtCursor();
    int StyleWordAtCursor(const char *&window);
    int CollectWord(char *word, uint32_t &hash, const char *&window);
    WordMatcher *KeywordRegion(const char *word, int length, uint32_t hash);
    void PassLongWord();
    void TakeWord(const WordMatcher &matcher);
    void ForwardOverWord(int wordLength);

    // Tags (TagHandling.cpp).
    bool TagStart();
    void EndTagAfterName();
    // Where PassQuietTagRest leaves the cursor: where it was, further on, or
    // on the tag's ">", the tag ended.
    enum class QuietRest { stays, passed, tagEnded };
    QuietRest PassQuietTagRest(int last);
    int ReadTagName(char *name, const char *&window);
    TagNameFacts FactsOf(const char *name, int length);
    TagNameFacts LearnFacts(const char *name, int length);
    void RecallTagRoles();
    StepResult AttributeCheck();  // inline below, like Keywords
    StepResult AttributeAtCursor();
    // Where PassAttributeValue leaves the cursor: where the walk goes on
    // (inside the value, or on its closing quote), on the space of the next
    // attribute, or on the tag's ">", the tag ended.
    enum class ValueEnd { walkGoesOn, nextAttribute, tagEnded };
    ValueEnd PassAttributeValue(const char *window, int from);
    void ColourThrough(int position, int style);
    void OpenValueQuote();
    void CloseValueQuote();
    void TagEnd();
    void EndTagAtCursor();
    void KeepOpenTags();
    void EndCfTag();
    void EndHtmlTag();
    void LevelByTag();
    void OpenOrCloseRegion(WordMatcher &region);

    ScanState &scan;
    LexAccessor &accessor;
    const bool applyStyles;
    const unsigned int rangeEnd;
    unsigned int stopAt;  // where the walk stops for now: rangeEnd, or a pause before it
    // Copies of the loaded matchers: the gates ask about the regions at
    // nearly every character, and reach a copy without a pointer.
    QueryMatcher query;
    CfScriptMatcher cfScript;
    ScriptMatcher script;
    StyleMatcher styleSheet;
    const WordList &htmlTagNames;
    const WordList &cfTagNames;
    sqlite3 *database;

    int levelPrev;
    int levelCurrent;
    int cfCommentDepth;
    int cfoutputDepth;
    int resumeStyle;
    int lineEndDoneAt = -1;  // where the line end was last handled
    // The line after the last one finished, whose level, levelPrev, is still
    // to be written.
    int nextLevelLine = -1;
    int plainLimit = 0;               // plain text is passed over up to here, not onto it
    unsigned char alwaysStops = 0;    // what ends plain text whatever the state
    // The line CursorLine answers from knownLineStart on, up to the line end
    // the walk finishes next (LookUpCursorLine); while none is known it
    // starts past every place (ForgetCursorLine).
    int knownLine = -1;
    int knownLineStart = INT_MAX;
    bool pendingSet = false;
    int pendingStyle = 0;
    // The styles in which the keyword and word gates are open, a bit each:
    // what else they ask of changes only where a region or an expression
    // tag opens or closes (UpdateGates), and they are asked after nearly
    // every step.
    uint32_t keywordGateStyles = 0;
    uint32_t wordGateStyles = 0;
    // The style in which a space may start an attribute (of an opening tag,
    // AttributeGateOpen), a bit; none in a scan-only run.
    const uint32_t attributeGateStyles = applyStyles ? 1u << CfTag : 0u;
    std::vector<StyleRead> *styleReads = nullptr;
    // The roles of scan.cfTagName and scan.htmlTagName, kept with them.
    TagRole cfTagRole;
    TagRole htmlTagRole;
    // The caller's memo, or the run's own when it lends none.
    std::optional<TagNameMemo> ownTagNames;
    TagNameMemo *tagNameFacts;

    StyleContext sc;
};

// Keywords may be styled here. Asked for nearly every letter of a page, most
// of which is in no region. Styles are five bits wide.
inline bool MarkupWalk::KeywordGateOpen() const {
    return (keywordGateStyles >> (Style() & StyleMask)) & 1u;
}

// A word may be styled here (see UpdateGates).
inline bool MarkupWalk::WordGateOpen() const {
    return (wordGateStyles >> (Style() & StyleMask)) & 1u;
}

inline int MarkupWalk::CursorLine() {
    const int position = sc.currentPos;
    if (position >= knownLineStart)
        return knownLine;
    return LookUpCursorLine();
}

// A space may start an attribute: inside an opening ColdFusion tag of a styling run.
inline bool MarkupWalk::AttributeGateOpen() const {
    return applyStyles && Style() == CfTag && scan.openingTag;
}

// Every step below the line end begins with a test of the character, and
// most characters of a page start none of them. The kinds of character
// (StepStarts.h) that start a step in the current state: a space only inside
// an opening ColdFusion tag of a styling run, a word character only while
// keywords may be styled. Asked anew after nearly every step, so each gate
// is a shift of its styles' bits, without a branch (the tag flag is 0 or 1).
inline unsigned char MarkupWalk::StepStartMask() const {
    const unsigned int style = static_cast<unsigned int>(Style() & StyleMask);
    const unsigned int word = (wordGateStyles >> style) & 1u;
    const unsigned int attribute = (attributeGateStyles >> style) & scan.openingTag;
    return static_cast<unsigned char>(startsAlways | word * startsWord | attribute * startsAttribute);
}

// The kinds of character that end plain text in the current state.
inline unsigned char MarkupWalk::PlainTextStops() const {
    return StepStartMask() | alwaysStops;
}

// Only a "//" or a word starts anything among the keywords.
inline void MarkupWalk::Keywords() {
    if (sc.ch == '/' ? KeywordGateOpen() : IsWordChar(sc.ch) && WordGateOpen())
        KeywordAtCursor();
}

inline StepResult MarkupWalk::AttributeCheck() {
    if (sc.ch != ' ' || !AttributeGateOpen())
        return StepResult::carryOn;
    return AttributeAtCursor();
}
