// The lexer classes of our platform layer, where the styling engine relies on
// their exact behaviour: word lookup, character sets, the accessor's read
// window and style buffer, and the cursor over double-byte text.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "platform/CharacterSet.h"
#include "platform/LexAccessor.h"
#include "platform/StyleContext.h"
#include "platform/WordList.h"
#include "tests/support/MemoryDocument.h"

namespace {

TEST(WordListTest, MatchesWholeWordsExactly) {
    WordList list;
    // Spaces, tabs, CR and LF all separate entries, and the trailing line break adds no empty
    // entry.
    list.Set("cfif cfset\tcfelse\r\ncfoutput\n");
    struct Case {
        const char *word;
        bool listed;
    } cases[] = {
        {"cfif", true}, {"cfset", true}, {"cfelse", true}, {"cfoutput", true},
        {"cfi", false}, {"cfifx", false}, {"CFIF", false}, {"", false},
    };
    // Neither a prefix of an entry (cfi) nor an extension of one (cfifx) counts, and case matters.
    for (const Case &c : cases)
        EXPECT_EQ(list.InList(c.word), c.listed) << c.word;
}

TEST(WordListTest, CaretEntryMatchesEveryWordWithItsRest) {
    WordList list;
    // The caret makes cf_ a prefix: cf_custom matches and cf_ itself matches with an empty rest,
    // but cf is shorter than the prefix. An entry without a caret still needs the exact word.
    list.Set("^cf_ select");
    EXPECT_TRUE(list.InList("cf_custom"));
    EXPECT_TRUE(list.InList("cf_"));
    EXPECT_FALSE(list.InList("cf"));
    EXPECT_TRUE(list.InList("select"));
}

// The styling walk looks words up with their length and the hash it builds
// while reading them, from a buffer that need not end after the word: that
// answer must be InList's for every word, short or long, and for near misses
// of every length (the compare of equal-length words goes by wide pieces).
TEST(WordListTest, LookupByLengthAndHashAnswersAsInList) {
    std::string text = "^cf_ a ab abc select";
    std::vector<std::string> words = {"a", "ab", "abc", "select", "cf_", "cf_x", "cf", "", "b", "abd", "selecs"};
    std::vector<std::pair<std::string, std::string>> nearMisses;  // a listed word, another word
    for (int length = 1; length <= 20; ++length) {
        const std::string word = std::string("abcdefghijklmnopqrst").substr(0, length);
        text += " " + word;
        words.push_back(word);
        for (int at = 0; at < length; ++at) {
            std::string near = word;
            near[at] = 'z';
            words.push_back(near);
            nearMisses.emplace_back(word, near);
        }
        words.push_back(word + "u");
        // A listed word's first bytes and one more, past the first block too.
        nearMisses.emplace_back(word, word + "u");
    }
    WordList list;
    list.Set(text.c_str());
    const auto hashOf = [](const std::string &word) { return WordList::HashOf(word.data(), word.size()); };
    for (const std::string &word : words) {
        SCOPED_TRACE(word);
        // Followed by more word, as in the walk's window.
        const std::string followed = word + "tail";
        EXPECT_EQ(list.InList(followed.data(), word.size(), hashOf(word)), list.InList(word.c_str()));
        // Followed by zeros to the end of the hash's block, as the walk has it.
        std::string padded = word;
        padded.resize((word.size() / WordList::hashBlock + 1) * WordList::hashBlock, '\0');
        EXPECT_EQ(list.InListPadded(padded.data(), word.size(), hashOf(word)), list.InList(word.c_str()));
    }
    // The hash only finds the candidates: a word whose hash matches a listed
    // word's (as different words' hashes may) is still compared byte by byte.
    for (const auto &[listed, near] : nearMisses) {
        SCOPED_TRACE(near);
        EXPECT_FALSE(list.InList(near.data(), near.size(), hashOf(listed)));
        std::string padded = near;
        padded.resize((near.size() / WordList::hashBlock + 1) * WordList::hashBlock, '\0');
        EXPECT_FALSE(list.InListPadded(padded.data(), near.size(), hashOf(listed)));
    }
    EXPECT_TRUE(list.InList("abcdefghijklmnopqrst"));
    EXPECT_FALSE(list.InList("abcdefghijklmnopqrsz"));
    EXPECT_TRUE(list.InList("cf_x"));
    EXPECT_FALSE(list.InList("cf"));

    const WordList empty;
    EXPECT_FALSE(empty.InList("a", 1, WordList::HashOf("a", 1)));
}

// Thousands of words: many share their first slot with another, and are
// found further on. Every listed word is found, by every lookup, and none of
// the words beside them that are not listed.
TEST(WordListTest, ManyWordsAreAllFoundAndNoOthers) {
    std::vector<std::string> listed;
    std::vector<std::string> unlisted;
    for (int n = 0; n < 6000; ++n)
        (n % 2 == 0 ? listed : unlisted).push_back("w" + std::to_string(n * 7919 % 100003));
    std::string text;
    for (const std::string &word : listed)
        text += word + " ";
    WordList list;
    list.Set(text.c_str());
    const auto lookups = [&list](const std::string &word) {
        std::string padded = word;
        padded.resize((word.size() / WordList::hashBlock + 1) * WordList::hashBlock, '\0');
        const uint32_t hash = WordList::HashOf(word.data(), word.size());
        return std::vector<bool>{list.InList(word.c_str()), list.InList(word.data(), word.size(), hash),
                                 list.InListPadded(padded.data(), word.size(), hash)};
    };
    for (const std::string &word : listed)
        EXPECT_EQ(lookups(word), std::vector<bool>(3, true)) << word;
    for (const std::string &word : unlisted)
        EXPECT_EQ(lookups(word), std::vector<bool>(3, false)) << word;
}

// The walk hashes a word from its bytes followed by zeros to the end of the
// hash's block, the lists from the bytes alone: both must give one hash, at
// every length around the blocks' ends. Words that differ in any one byte,
// or in length only, should rarely share a hash.
TEST(WordListTest, PaddedWordsHashAsTheirBytes) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789._abcdefghijklmnopqrstuvwxyz";
    std::vector<uint32_t> hashes;
    for (size_t length = 0; length <= 50; ++length) {
        SCOPED_TRACE(length);
        const std::string word = letters.substr(0, length);
        std::string padded = word + "trailing bytes after the word";
        const size_t blocks = length / WordList::hashBlock + 1;
        padded.replace(length, std::string::npos, blocks * WordList::hashBlock - length, '\0');
        EXPECT_EQ(WordList::HashPadded(padded.data(), length), WordList::HashOf(word.data(), length));
        hashes.push_back(WordList::HashOf(word.data(), length));
        for (size_t at = 0; at < length; ++at) {
            std::string near = word;
            near[at] = 'Z';
            hashes.push_back(WordList::HashOf(near.data(), length));
        }
    }
    std::sort(hashes.begin(), hashes.end());
    EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
}

TEST(WordListTest, ListsCompareByTheirSortedWords) {
    WordList a, b, c;
    a.Set("b a c");
    b.Set("  c\na b ");
    c.Set("a b");
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != c);
    // A cleared list equals one that was never set, so no word survives the Clear.
    c.Clear();
    WordList empty;
    EXPECT_FALSE(c != empty);
    EXPECT_FALSE(empty.InList("a"));
}

TEST(CharacterSetTest, MembershipBelowAndBeyondItsSize) {
    // 0x80 is the table size, and the final true is the answer for values from there up: 0x80 and
    // 0x1234 are members, while 0x7F, the last value inside the table, is looked up and absent.
    // Negative values are rejected in spite of that true.
    const CharacterSet names(CharacterSet::setAlphaNum, ".-_:!#[", 0x80, true);
    for (int ch : std::vector<int>{'a', 'Z', '0', '.', '-', '_', ':', '!', '#', '[', 0x80, 0xFF, 0x1234})
        EXPECT_TRUE(names.Contains(ch)) << ch;
    for (int ch : std::vector<int>{-1, -200, ' ', '\t', '"', '/', '=', '>', '<', 0x7F, 0})
        EXPECT_FALSE(names.Contains(ch)) << ch;
    const CharacterSet digits(CharacterSet::setDigits);
    EXPECT_FALSE(digits.Contains(0x80));
    EXPECT_FALSE(digits.Contains('a'));
}

// Records how the accessor reads the text and hands over styles.
class RecordingDocument : public MemoryDocument {
public:
    using MemoryDocument::MemoryDocument;
    void SCI_METHOD GetCharRange(char *buffer, int position, int length) const override {
        reads.emplace_back(position, length);
        MemoryDocument::GetCharRange(buffer, position, length);
    }
    // SetStyles brings one style per byte, SetStyleFor one style for a whole run; the two prefixes
    // show which path the accessor took.
    bool SCI_METHOD SetStyles(int length, const char *styles) override {
        styleCalls.push_back("styles " + std::to_string(length));
        return MemoryDocument::SetStyles(length, styles);
    }
    bool SCI_METHOD SetStyleFor(int length, char style) override {
        styleCalls.push_back("run " + std::to_string(length));
        return MemoryDocument::SetStyleFor(length, style);
    }
    mutable std::vector<std::pair<int, int>> reads;
    std::vector<std::string> styleCalls;
};

TEST(LexAccessorTest, ReadsAWindowStartingBeforeThePositionAsked) {
    std::string text(10000, 'x');
    text[6000] = 'y';
    RecordingDocument document(text);
    LexAccessor accessor(&document);
    EXPECT_EQ(accessor[6000], 'y');
    ASSERT_EQ(document.reads.size(), 1u);
    // The window starts 500 before the position and spans 4000: 6000 - 500 = 5500, so it covers
    // 5500 to 9499.
    EXPECT_EQ(document.reads[0], std::make_pair(5500, 4000));
    EXPECT_EQ(accessor[5500], 'x');
    EXPECT_EQ(accessor[9499], 'x');
    EXPECT_EQ(document.reads.size(), 1u) << "positions inside the window need no read";

    // Near either end the window is clamped to the document.
    EXPECT_EQ(accessor[100], 'x');
    // 100 - 500 would be negative, so the start becomes 0. For 9999, a window from 9499 would
    // overrun the 10000 bytes, so the start moves back to 10000 - 4000 = 6000 and the length stays
    // 4000.
    EXPECT_EQ(document.reads.back(), std::make_pair(0, 4000));
    EXPECT_EQ(accessor[9999], 'x');
    EXPECT_EQ(document.reads.back(), std::make_pair(6000, 4000));
}

TEST(LexAccessorTest, SafeGetCharAtAnswersTheDefaultOutsideTheDocument) {
    RecordingDocument document("abc");
    LexAccessor accessor(&document);
    EXPECT_EQ(accessor.SafeGetCharAt(-1), ' ');
    EXPECT_EQ(accessor.SafeGetCharAt(3), ' ');
    EXPECT_EQ(accessor.SafeGetCharAt(3, '?'), '?');
    EXPECT_EQ(accessor.SafeGetCharAt(2), 'c');
    // Past the end the index operator yields a NUL, where SafeGetCharAt yields its default.
    EXPECT_EQ(accessor[5], '\0');

    MemoryDocument empty("");
    LexAccessor nothing(&empty);
    EXPECT_EQ(nothing.SafeGetCharAt(0), ' ');
}

TEST(LexAccessorTest, BuffersStylesAndSendsLongRunsWhole) {
    RecordingDocument document(std::string(9000, 'x'));
    LexAccessor accessor(&document);
    accessor.StartAt(0, 31);
    accessor.ColourTo(9, 2);      // 10 bytes into the buffer
    accessor.ColourTo(8, 5);      // an empty run: nothing happens
    accessor.ColourTo(4009, 3);   // does not fit: the buffer goes first, then the run whole
    accessor.ColourTo(4010, 1);
    accessor.Flush();
    // The calls carry no position, so their order decides which bytes they style: 0 to 9, then 10
    // to 4009, then 4010, which waits in the buffer until Flush.
    EXPECT_EQ(document.styleCalls, (std::vector<std::string>{"styles 10", "run 4000", "styles 1"}));
    EXPECT_EQ(document.Styles()[0], 2);
    EXPECT_EQ(document.Styles()[10], 3);
    EXPECT_EQ(document.Styles()[4009], 3);
    EXPECT_EQ(document.Styles()[4010], 1);
}

// Short runs are filled in place until the buffer is nearly full, then go
// the long way: whatever the runs' length and where styling starts, every
// byte gets its run's style, up to a last run that reaches past the end.
TEST(LexAccessorTest, RunsOfEveryShortLengthFillTheBufferOverAndOver) {
    const int length = 9000;
    for (const int start : {0, 100, 3999}) {
        for (const int run : {1, 3, 7, 31, 32, 33}) {
            SCOPED_TRACE(std::to_string(start) + " " + std::to_string(run));
            RecordingDocument document(std::string(length, 'x'));
            LexAccessor accessor(&document);
            accessor.StartAt(start, 31);
            std::vector<char> expected(length, 0);
            int style = 1;
            for (int from = start; from < length; from += run) {
                accessor.ColourTo(from + run - 1, style);
                for (int at = from; at < from + run && at < length; ++at)
                    expected[at] = static_cast<char>(style);
                style = style % 30 + 1;
            }
            accessor.Flush();
            ASSERT_EQ(document.Styles().size(), static_cast<size_t>(length));
            for (int at = start; at < length; ++at)
                ASSERT_EQ(document.Styles()[at], expected[at]) << at;
        }
    }
}

// Wherever styling starts, the buffer is sent when the next run would fill
// it: short runs up to its end cost one call, not one each.
TEST(LexAccessorTest, ShortRunsAreSentWhenTheBufferIsFull) {
    for (const int start : {0, 100, 4000}) {
        SCOPED_TRACE(start);
        RecordingDocument document(std::string(9000, 'x'));
        LexAccessor accessor(&document);
        accessor.StartAt(start, 31);
        for (int end = start + 9; end < start + 4010; end += 10)
            accessor.ColourTo(end, 4);
        accessor.Flush();
        EXPECT_EQ(document.styleCalls, (std::vector<std::string>{"styles 3990", "styles 20"}));
    }
}

TEST(LexAccessorTest, StyleAtUsesTheMaskOfStartAt) {
    MemoryDocument document("ab");
    document.StartStyling(0, 127);
    const char stored[] = {static_cast<char>(0x55), 0x0C};
    document.SetStyles(2, stored);
    LexAccessor accessor(&document);
    EXPECT_EQ(accessor.StyleAt(0), 0x55);
    accessor.StartAt(0, 31);
    // 0x55 & 31 = 0x15; 0x0C fits in five bits and reads back unchanged.
    EXPECT_EQ(accessor.StyleAt(0), 0x15);
    EXPECT_EQ(accessor.StyleAt(1), 0x0C);
}

TEST(StyleContextTest, LeadByteAndFollowerAreOneCharacter) {
    MemoryDocument document("a\x81\x40z", 932);
    document.SetLeadBytes(0x81, 0x9F);
    LexAccessor accessor(&document);
    StyleContext cursor(0, document.Length(), 0, accessor);
    EXPECT_EQ(cursor.ch, 'a');
    EXPECT_EQ(cursor.chNext, 0x8140);
    cursor.Forward();
    EXPECT_EQ(cursor.ch, 0x8140);
    EXPECT_EQ(cursor.currentPos, 1);
    EXPECT_EQ(cursor.chNext, 'z');
    cursor.Forward();
    EXPECT_EQ(cursor.currentPos, 3);
    EXPECT_EQ(cursor.ch, 'z');
}

TEST(StyleContextTest, WithoutACodePageEveryByteIsACharacter) {
    MemoryDocument document("\x81\x40", 0);
    // The lead-byte range is set here too; code page 0 alone keeps the bytes apart. 0x81 also has
    // to arrive unsigned, not as a negative char.
    document.SetLeadBytes(0x81, 0x9F);
    LexAccessor accessor(&document);
    StyleContext cursor(0, document.Length(), 0, accessor);
    EXPECT_EQ(cursor.ch, 0x81);
    EXPECT_EQ(cursor.chNext, 0x40);
}

TEST(StyleContextTest, LineEndsAndThePlacePastTheEnd) {
    MemoryDocument document("a\r\nb\rc\n");
    LexAccessor accessor(&document);
    StyleContext cursor(0, document.Length(), 0, accessor);
    std::string ends;
    for (; cursor.More(); cursor.Forward())
        ends.push_back(cursor.atLineEnd ? 'E' : '-');
    EXPECT_EQ(ends, "--E-E-E");  // CR of CRLF is not the end, LF is; a lone CR is

    // The document's last character ends its line without a line break; a
    // range that stops inside a line does not.
    MemoryDocument unterminated("ab\ncd");
    LexAccessor unterminatedAccessor(&unterminated);
    std::string lastLine;
    for (StyleContext walk(0, unterminated.Length(), 0, unterminatedAccessor); walk.More(); walk.Forward())
        lastLine.push_back(walk.atLineEnd ? 'E' : '-');
    EXPECT_EQ(lastLine, "--E-E");
    StyleContext partial(3, 1, 0, unterminatedAccessor);
    EXPECT_FALSE(partial.atLineEnd);
    cursor.Forward();
    EXPECT_EQ(cursor.ch, ' ');
    EXPECT_EQ(cursor.chNext, ' ');
    EXPECT_TRUE(cursor.atLineEnd);
}

TEST(StyleContextTest, StateChangesColourTheTextBehindTheCursor) {
    MemoryDocument document("<!--x-->");
    LexAccessor accessor(&document);
    StyleContext cursor(0, document.Length(), 200, accessor);
    EXPECT_EQ(cursor.state, 200 & 31) << "only the five low bits of the initial style count";
    EXPECT_TRUE(cursor.Match("<!--"));
    EXPECT_FALSE(cursor.Match("<!---"));
    EXPECT_TRUE(cursor.Match('<', '!'));
    // Nothing lies behind the cursor at position 0, so the initial state, 8, colours no byte and 9
    // applies from the first.
    cursor.SetState(9);
    cursor.Forward(5);
    // From position 5, two ahead is the closing > at 7; thirty ahead is outside the text and reads
    // as a space.
    EXPECT_EQ(cursor.GetRelative(2), '>');
    EXPECT_EQ(cursor.GetRelative(30), ' ');
    cursor.Forward(3);
    // The cursor stands at 8, the end of the text; Complete colours what lies behind it and hands
    // the styles to the document.
    cursor.Complete();
    EXPECT_EQ(std::vector<unsigned char>(8, 9), document.Styles());
    EXPECT_EQ(document.StartStylingCount(), 1);
}

}  // namespace
