// Tags: the tag start at "<", the attribute check inside an opening
// ColdFusion tag, and the tag end at ">", which folds, opens and closes the
// keyword regions and, in scan-only runs, keeps the open-tag list.
#include <cstring>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/MarkupWalk.h"
#include "lexer/NameCopy.h"
#include "lexer/OpenTagList.h"
#include "lexer/PlainBytes.h"
#include "lexer/QuietTagRest.h"
#include "reference/ReferenceDatabase.h"

namespace {

// The lower-cased name bytes from the byte at from on, at most limit of
// them, read one by one where the accessor's window does not hold them all:
// how many there were.
int CopyNameAhead(StyleContext &sc, int from, int limit, char *name) {
    int length = 0;
    while (length < limit) {
        const char lowered = NameBytes.lowered[sc.GetRelative(from + length)];
        if (lowered == 0)
            break;
        name[length++] = lowered;
    }
    return length;
}

// The accessor's window from the position on when it holds the count bytes
// after it too, or null. The window nearly always holds them already, which
// is asked here inline; only otherwise is it moved.
const char *WindowHolding(LexAccessor &accessor, int position, int count) {
    // Past a place it holds, the window holds every place before its end.
    if (accessor.Holds(position) && position + count < accessor.WindowEnd())
        return accessor.HeldFrom(position);
    int available = 0;
    const char *window = accessor.BufferFrom(position, available);
    return available > count ? window : nullptr;
}

}  // namespace

// ForwardOverBytes over a name read from the window, which holds the cursor's
// byte at window[0] and the bytes up to the one after the target: the cursor
// takes the three it needs from there instead of reading them again.
inline void MarkupWalk::ForwardOverHeldBytes(const char *window, int bytes) {
    if (!accessor.HasLeadBytes() && bytes > 0 && sc.currentPos + bytes < sc.EndPos()) {
        sc.SkipToRead(sc.currentPos + bytes, window[bytes], window[bytes + 1]);
        return;
    }
    ForwardOverBytes(bytes);
}

// Reads the name after the "<", lower-cased, with zeros after it up to its
// sixteenth byte, as the memo of the tag sets' answers reads it; a "/" right
// after the "<" makes it a closing tag. Answers the name's length without
// the "/", or -1 when maxNameLength characters went by without the name
// ending. The window is the accessor's from the "<" on when it held the
// name, or null.
int MarkupWalk::ReadTagName(char *name, const char *&window) {
    window = WindowHolding(accessor, sc.currentPos, maxNameLength);
    const bool held = window != nullptr;
    int from = 1;
    if ((held ? static_cast<unsigned char>(window[1]) : sc.GetRelative(1)) == '/') {
        // Both through one load of the state's address (TagStart).
        ScanState &state = scan;
        state.closingTag = 1;
        state.openingTag = 0;
        from = 2;
    }
    const int limit = maxNameLength + 1 - from;
    int length;
    if (held) {
        length = CopyLoweredName(window + from, limit, name);
    } else {
        std::memset(name, 0, TagNameMemo::longestKept);
        length = CopyNameAhead(sc, from, limit, name);
    }
    if (length == limit)
        return -1;
    name[length] = '\0';
    return length;
}

// What the two tag sets say of a name that is not empty.
TagNameFacts MarkupWalk::FactsOf(const char *name, int length) {
    if (const TagNameFacts *kept = tagNameFacts->Find(name, length))
        return *kept;
    return LearnFacts(name, length);
}

// Asked once a run for most names: kept out of line, so that the tag start,
// which finds nearly every name kept, saves no registers for it.
[[gnu::noinline]] TagNameFacts MarkupWalk::LearnFacts(const char *name, int length) {
    TagNameFacts facts;
    facts.cfTag = cfTagNames.InList(name);
    facts.htmlTag = !facts.cfTag && htmlTagNames.InList(name);
    if (facts.cfTag)
        facts.role = CfTagRole(name);
    else if (facts.htmlTag)
        facts.role = HtmlTagRole(name);
    tagNameFacts->Keep(name, length, facts);
    return facts;
}

// After the names were set from elsewhere (a saved point).
void MarkupWalk::RecallTagRoles() {
    cfTagRole = CfTagRole(scan.cfTagName);
    htmlTagRole = HtmlTagRole(scan.htmlTagName);
}

// Tag start. A "<" inside an attribute value of a ColdFusion tag starts a
// tag too, since such values may hold markup. Answers whether the steps
// that follow are done: it took the cursor on to the tag's ">" and ended the
// tag there, or on to its first attribute's space and ran the steps there.
bool MarkupWalk::TagStart() {
    // Held here, the state's address stays in a register: read through the
    // member, it is loaded again after every byte stored, which may alias it.
    ScanState &state = scan;
    if (sc.ch != '<' || state.inHashExpression || state.inSingleQuote || state.inDoubleQuote)
        return false;
    if (Style() == Comment || Style() == BlockComment)
        return false;
    state.openingTag = 1;
    state.closingTag = 0;
    state.cfTagName[0] = '\0';
    state.htmlTagName[0] = '\0';
    cfTagRole = TagRole();
    htmlTagRole = TagRole();

    char name[maxNameLength + 1];
    const char *window;
    const int length = ReadTagName(name, window);
    if (length < 0)
        return false;
    // An empty name is in neither set, even one with a "^" entry, which would match it.
    const bool named = length > 0;
    const TagNameFacts facts = named ? FactsOf(name, length) : TagNameFacts();
    if (facts.cfTag) {
        CopyNameWithTerminator(state.cfTagName, name, length);
        cfTagRole = facts.role;
        SetState(CfTag);
        if (!state.closingTag && facts.role.expression) {
            state.inExpressionTag = 1;
            UpdateGates();
        }
    } else if (facts.htmlTag && !query.active) {
        CopyNameWithTerminator(state.htmlTagName, name, length);
        htmlTagRole = facts.role;
        SetState(HtmlTag);
    }
    // On the name's last character, past the "/" of a closing tag too: a
    // character walked again would act twice, and a dynamic name's closing
    // "#" (</#name#>) would open an expression running on to the next "#".
    const int nameEnd = state.closingTag && named ? length + 1 : length;
    // A tag without attributes ("<td>", "</cfif>") ends right after its
    // name: the cursor goes on to the ">", whose step (TagSteps) runs at
    // once, where the walk would take a turn to reach it and ask it nothing
    // else. Not onto a pause or the range's last character, and not with a
    // style pending, which that turn would set first. Likewise an opening
    // ColdFusion tag's first attribute, whose space the attribute check
    // takes at once (after this step, in TagSteps, for a name read byte by
    // byte), the rest of an HTML tag
    // (PassQuietTagRest) and an expression tag's body, which is code, styled
    // as text. From the window, the move over the name and the one after it
    // are one.
    const bool endsAfterName = !state.inExpressionTag && !(pendingSet && applyStyles);
    const int last = sc.currentPos + nameEnd;
    if (window != nullptr && nameEnd + 2 <= maxNameLength && !accessor.HasLeadBytes() && last + 1 < plainLimit) {
        const char after = window[nameEnd + 1];
        if (after == '>' && endsAfterName) {
            sc.SkipToRead(last + 1, '>', window[nameEnd + 2]);
            EndTagAfterName();
            return true;
        }
        if (state.inExpressionTag) {
            sc.SkipToRead(last + 1, after, window[nameEnd + 2]);
            SetState(Default);
        } else if (facts.htmlTag) {
            const QuietRest rest = PassQuietTagRest(last);
            if (rest == QuietRest::tagEnded)
                return true;
            if (rest == QuietRest::stays)
                ForwardOverHeldBytes(window, nameEnd);
        } else if (after == ' ' && AttributeGateOpen() && !pendingSet) {
            sc.SkipToRead(last + 1, ' ', window[nameEnd + 2]);
            // The space's steps (TagSteps) follow here, its gate asked already.
            if (AttributeAtCursor() != StepResult::characterDone && sc.ch == '>')
                TagEnd();
            return true;
        } else {
            ForwardOverHeldBytes(window, nameEnd);
        }
        return false;
    }
    if (window != nullptr)
        ForwardOverHeldBytes(window, nameEnd);
    else
        ForwardOverBytes(nameEnd);
    // A name read byte by byte, or one that ends near the window's end or
    // the range's: the same moves one at a time, but an HTML tag's rest is
    // left to the walk.
    if (sc.chNext == '>' && sc.ch < 0x100 && endsAfterName && sc.currentPos + 1 < plainLimit)
        sc.Forward();
    else if (!facts.htmlTag && sc.chNext == ' ' && sc.ch < 0x100 && !state.inExpressionTag && AttributeGateOpen() &&
             !pendingSet && sc.currentPos + 1 < plainLimit)
        sc.Forward();
    if (state.inExpressionTag) {
        sc.Forward();
        SetState(Default);
    }
    return false;
}

// The tag end (TagEnd) at the ">" the tag start took the cursor on to, right
// after the name: no string, expression or expression tag's body is open.
inline void MarkupWalk::EndTagAfterName() {
    if (!applyStyles)
        KeepOpenTags();
    else if (Style() == CfTag)
        EndCfTag();
    else if (Style() == HtmlTag)
        EndHtmlTag();
}

// An HTML tag in markup, outside every region, holds nothing that a step
// acts on but its ">": its quotes make no strings there, its "#" no
// expression outside cfoutput, and its "/", "*", braces and words start
// nothing. So the cursor goes on from the name straight to the ">", whose
// step (TagSteps) runs at once, where the walk would stop at every quote on
// the way and run steps that do nothing. A "<" (another tag), a line end,
// a "--" (a comment's end) and, inside cfoutput, a "#" stop the move on
// before them, and the walk takes its turn there; a pause, a style pending
// and a name read byte by byte leave the whole tag to it. Asked from the
// move over a name read from the window (TagStart), without lead bytes or
// an expression tag's body, from the name's last character, at last,
// before plainLimit; the cursor need not stand on it yet, and stays where
// it is when nothing is passed.
inline MarkupWalk::QuietRest MarkupWalk::PassQuietTagRest(int last) {
    if (!applyStyles || Style() != HtmlTag || pendingSet || RegionOrExpressionTagOpen())
        return QuietRest::stays;
    const int next = last + 1;
    int available = 0;
    const char *bytes = accessor.BufferFrom(next, available);
    // The byte after the ">" must be in the window too, and the ">" before the pause.
    const int count = available - 1 < plainLimit - next ? available - 1 : plainLimit - next;
    if (count <= 0)
        return QuietRest::stays;
    const int rest = QuietTagRest(bytes, count, cfoutputDepth > 0);
    if (rest < count && bytes[rest] == '>') {
        sc.SkipToRead(next + rest, bytes[rest], bytes[rest + 1]);
        EndHtmlTag();
        return QuietRest::tagEnded;
    }
    if (rest == 0)
        return QuietRest::stays;
    // Onto the last byte before the stop, from which the walk's move on to
    // the stop is a single one.
    sc.SkipToRead(next + rest - 1, bytes[rest - 1], bytes[rest]);
    return QuietRest::passed;
}

// Attribute check: a space in an opening ColdFusion tag starts an attribute,
// which the reference database knows for this tag or not. A name that runs
// past the length limit ends the character's steps, tag end included, and
// so does a tag that the last value's closing quote ends.
StepResult MarkupWalk::AttributeAtCursor() {
    // Each turn takes one attribute; a plain value's closing quote followed
    // by a space takes the next one in the next turn, as the walk would.
    for (;;) {
        char name[maxNameLength + 1];
        const char *window = WindowHolding(accessor, sc.currentPos, maxNameLength);
        const int length = window != nullptr ? CopyLoweredName(window + 1, maxNameLength, name)
                                             : CopyNameAhead(sc, 1, maxNameLength, name);
        if (length == maxNameLength)
            return StepResult::characterDone;
        name[length] = '\0';
        // The space is the first character of the attribute's style. Without
        // a database no attribute is known, which is asked here, not in a call.
        const bool known = database != nullptr && HasAttribute(database, scan.cfTagName, name);
        sc.SetState(known ? KnownAttribute : UnknownAttribute);
        if (window == nullptr) {
            ForwardOverBytes(length);
            break;
        }
        const int nameEnd = sc.currentPos + length;
        // Mostly a quoted value follows at once (name="..."): the walk would
        // set the tag's style pending here, set it as it passes the "=" and
        // take its turn at the quote, where only the quote's step runs; that
        // is done here, before any pause. The cursor goes from the space to
        // the quote in one move, the name and the "=" coloured behind it.
        if (length + 3 > maxNameLength || window[length + 1] != '=' || window[length + 2] != '"' ||
            accessor.HasLeadBytes() || nameEnd + 2 >= plainLimit) {
            ForwardOverHeldBytes(window, length);
            break;
        }
        sc.SkipToRead(nameEnd + 2, '"', window[length + 3]);
        ColourThrough(nameEnd, CfTag);
        pendingSet = false;
        OpenValueQuote();
        if (sc.currentPos != nameEnd + 2 || Style() != DoubleQuoted)
            return StepResult::carryOn;
        const ValueEnd end = PassAttributeValue(window, length + 3);
        if (end == ValueEnd::tagEnded)
            return StepResult::characterDone;
        // The gate stays open for the next space: the value is closed back
        // into the tag's style, in the opening tag of a styling run.
        if (end != ValueEnd::nextAttribute)
            return StepResult::carryOn;
    }
    SetPendingStyle(CfTag);
    return StepResult::carryOn;
}

// The text up to the position, which the cursor has passed, keeps the
// current style; the style after it is the given one. SetStateAfterCursor
// for a step that moved the cursor on at once.
inline void MarkupWalk::ColourThrough(int position, int style) {
    accessor.ColourTo(position, sc.state);
    sc.state = style;
}

// A value just opened, from window[from] on, that holds nothing which
// starts a step: the walk would pass it in one move and take its next turn
// at the closing quote, where only the quote's step runs, and then, with the
// tag's style pending, move on to a space after it, where the next
// attribute starts, or to the tag's ">", whose step (TagEnd) ends the tag.
// That is done here when the window holds the value and the bytes after
// it, before any pause.
inline MarkupWalk::ValueEnd MarkupWalk::PassAttributeValue(const char *window, int from) {
    const int start = sc.currentPos + 1 - from;
    const int held = maxNameLength - from;
    const int count = held < plainLimit - (start + from) ? held : plainLimit - (start + from);
    // StepStartMask as it answers inside a string, where no attribute starts.
    const unsigned char stops = startsAlways | alwaysStops | (KeywordGateOpen() ? startsWord : 0);
    const int skipped = count > 0 ? CountPlainBytes(window + from, count, stops) : 0;
    const int end = from + skipped;
    if (skipped == 0 || skipped == count || window[end] != '"')
        return ValueEnd::walkGoesOn;
    const int quote = start + end;
    // Mostly a space or the ">" follows, and the quote closes the value as
    // CloseValueQuote does at once: the cursor goes from the opening quote
    // to that character in one move, the value coloured behind it.
    const char after = window[end + 1];
    if ((after == ' ' || after == '>') && end + 2 <= maxNameLength && quote + 1 < plainLimit &&
        scan.inAttributeQuote && scan.styleBeforeAttributeQuote == CfTag && scan.styleBeforeDoubleQuote == 0) {
        scan.inAttributeQuote = 0;
        scan.styleBeforeAttributeQuote = Default;
        pendingStyle = CfTag;  // as the closing quote left it, set on the way
        pendingSet = false;
        sc.SkipToRead(quote + 1, after, window[end + 2]);
        ColourThrough(quote, CfTag);
        if (after == ' ')
            return ValueEnd::nextAttribute;
        EndTagAtCursor();
        return ValueEnd::tagEnded;
    }
    sc.SkipToRead(quote, '"', window[end + 1]);
    CloseValueQuote();
    // The walk's turn after the closing quote sets the tag's style pending
    // there as it moves on to a space, and takes its turn at it.
    if (sc.currentPos != quote || !pendingSet || pendingStyle != CfTag || sc.chNext != ' ' ||
        quote + 1 >= plainLimit)
        return ValueEnd::walkGoesOn;
    sc.SetStateAfterCursor(CfTag);
    pendingSet = false;
    sc.Forward();
    return ValueEnd::nextAttribute;
}

// The double-quote step (MarkupStrings.cpp) at the quote right after an
// attribute's "=", in a styling run with the tag's style set: there it
// opens the value's string, and the tests that find so are left out. An
// empty value ("") and a string already open take the step itself.
inline void MarkupWalk::OpenValueQuote() {
    if (sc.chNext == '"' || scan.inAttributeQuote) {
        DoubleQuote();
        return;
    }
    scan.inAttributeQuote = 1;
    scan.styleBeforeAttributeQuote = CfTag;
    sc.SetState(DoubleQuoted);
}

// Likewise at the quote that closes a value OpenValueQuote opened, with
// nothing on the way that starts a step: it closes the value's string back
// into the tag. A doubled quote, and a state not left as that step leaves
// it, take the step itself.
inline void MarkupWalk::CloseValueQuote() {
    if (sc.chNext == '"' || !scan.inAttributeQuote || scan.styleBeforeAttributeQuote != CfTag ||
        scan.styleBeforeDoubleQuote != 0) {
        DoubleQuote();
        return;
    }
    scan.inAttributeQuote = 0;
    SetPendingStyle(CfTag);
    scan.styleBeforeAttributeQuote = Default;
}

// Tag end: which kind of tag the ">" ends is the style it has, as this run
// gives it or, in a scan-only run, as the last styling run left it. Asked
// only with the cursor on a ">".
void MarkupWalk::TagEnd() {
    EndTagAtCursor();
}

// TagEnd's steps, inlined too where a value's closing quote takes the
// cursor on to the ">", as the tag's last attribute mostly does.
[[gnu::always_inline]] inline void MarkupWalk::EndTagAtCursor() {
    if (scan.inHashExpression || scan.inSingleQuote || scan.inDoubleQuote)
        return;
    if (!applyStyles) {
        KeepOpenTags();
        return;
    }
    if (scan.inExpressionTag) {
        sc.SetState(CfTag);
        SetPendingStyle(Default);
        scan.inExpressionTag = 0;
        UpdateGates();
    }
    if (Style() == CfTag)
        EndCfTag();
    else if (Style() == HtmlTag)
        EndHtmlTag();
}

// A scan-only run neither folds nor opens regions: it keeps the open-tag
// list, of the tags that are not void. A ColdFusion tag's entry in it is its
// name and one space, which is also how it is looked up among the void tags;
// a closing ColdFusion tag with no entry left is ignored. A closing HTML tag
// with no entry left takes the count below zero: the range closed tags
// opened before it. Kept apart from the styling run's tag end, which is
// asked at every ">" and needs none of this: not inlined there, or the
// styling run would save the registers this uses.
[[gnu::noinline]] void MarkupWalk::KeepOpenTags() {
    scan.inExpressionTag = 0;
    UpdateGates();
    const int kind = static_cast<unsigned char>(accessor.StyleAt(sc.currentPos)) & StyleMask;
    if (styleReads)
        styleReads->push_back({sc.currentPos, kind});
    if (kind == CfTag && cfTagRole.encloses) {
        if (scan.openingTag) {
            char entry[ScanState::nameSize + 1];
            std::strcpy(entry, scan.cfTagName);
            std::strcat(entry, " ");
            PushOpenTag(scan, entry);
        }
        if (scan.closingTag && scan.openTagCount > 0)
            CutOpenTags(scan, scan.openTagCount - 1);
    } else if (kind == HtmlTag && htmlTagRole.encloses) {
        if (scan.openingTag)
            PushOpenTag(scan, scan.htmlTagName);
        if (scan.closingTag) {
            const int count = scan.openTagCount - 1;
            if (count > 0)
                CutOpenTags(scan, count);
            else
                scan.openTagCount = count;
        }
    }
}

// Inlined at each tag end, as is EndHtmlTag: a tag ends at nearly every
// ">" of a page, and a call each would cost about what they do.
[[gnu::always_inline]] inline void MarkupWalk::EndCfTag() {
    if (cfTagRole.encloses)
        LevelByTag();
    // Regions and the cfoutput depth
    switch (cfTagRole.region) {
    case TagRegion::query:
        OpenOrCloseRegion(query);
        break;
    case TagRegion::output:
        if (scan.openingTag)
            ++cfoutputDepth;
        else if (scan.closingTag && cfoutputDepth > 0)
            --cfoutputDepth;
        break;
    case TagRegion::cfScript:
        OpenOrCloseRegion(cfScript);
        break;
    default:
        break;
    }
    SetPendingStyle(Default);
}

// An opening tag raises the fold level, a closing one lowers it; a ">"
// before any tag start does neither. Counted rather than tested: opening and
// closing tags follow in no order a branch could learn.
void MarkupWalk::LevelByTag() {
    levelCurrent += scan.openingTag - scan.closingTag;
}

// A region opens at its opening tag's ">" and closes at its closing tag's.
// Few tags do: kept out of the inlined tag ends.
[[gnu::noinline]] void MarkupWalk::OpenOrCloseRegion(WordMatcher &region) {
    if (scan.openingTag)
        region.active = 1;
    else if (scan.closingTag)
        region.active = 0;
    UpdateGates();
}

// An HTML name is looked up among the void tags as it is, so every name that
// occurs inside one of them (a, b, i, p, u, li, and the empty name of a tag
// continued from an earlier line) counts as void.
[[gnu::always_inline]] inline void MarkupWalk::EndHtmlTag() {
    if (htmlTagRole.encloses)
        LevelByTag();
    // Regions
    if (htmlTagRole.region == TagRegion::script)
        OpenOrCloseRegion(script);
    else if (htmlTagRole.region == TagRegion::styleSheet)
        OpenOrCloseRegion(styleSheet);
    SetPendingStyle(Default);
}
