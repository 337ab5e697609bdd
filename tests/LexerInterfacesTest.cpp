// One lexer object for every host: the external-lexer factory's (the first
// interface, answering Version 0) and CreateLexer's (ILexer5, answering 3),
// driven through the slots Scintilla 4 and 5 add, and over documents of
// either layout and ranges of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "platform/LexAccessor.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"
#include "tests/support/SharedContext.h"
#include "tests/support/StyleLetters.h"

extern "C" {
ILexer5 *LEXER_EXPORT_CALL CreateLexer(const char *name);
}

namespace {

// The factory's lexer seen through the table Scintilla 4 takes it as.
ILexer5 *FromFactory() {
    // The downcast holds only while the object the factory makes really is an ILexer5; the tests
    // below call slots that the first interface lacks.
    return static_cast<ILexer5 *>(LexerColdFusion::LexerFactory());
}

class LexerInterfaces : public ::testing::Test {
protected:
    // The keyword sets belong to the shared LanguageData instance and outlive a lexer. Clearing
    // them after each test keeps the words one test loaded from changing the styles of the next.
    void TearDown() override {
        LanguageData *context = LanguageData::Instance();
        ForgetKeywordSets(*context);
    }
};

TEST_F(LexerInterfaces, VersionTellsHowTheLexerWasMade) {
    ILexer5 *old = FromFactory();
    ILexer5 *created = CreateLexer("ColdFusion");
    ASSERT_NE(old, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(old->Version(), lvOriginal);
    EXPECT_EQ(created->Version(), lvRelease5);
    old->Release();
    created->Release();
}

struct NameCase {
    const char *label;
    std::string name;
    // A std::string cannot hold a null pointer, so this flag asks for one and the name is then
    // ignored.
    bool isNull;
    bool creates;
};

std::ostream &operator<<(std::ostream &out, const NameCase &c) {
    return out << c.label;
}

class CreateLexerName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CreateLexerName, MakesALexerOnlyForTheLexersName) {
    const NameCase &c = GetParam();
    ILexer5 *lexer = CreateLexer(c.isNull ? nullptr : c.name.c_str());
    EXPECT_EQ(lexer != nullptr, c.creates);
    if (lexer) {
        // The lexer answers with its own spelling, whatever case it was asked for in.
        EXPECT_STREQ(lexer->GetName(), "ColdFusion");
        lexer->Release();
    }
}

// "Shorter" and "Longer" miss by one letter at the end, so a comparison that stops at the shorter
// of the two strings would fail. The labels become test names, which GoogleTest allows only
// letters, digits and underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Names, CreateLexerName,
    ::testing::Values(NameCase{"Exact", "ColdFusion", false, true},
        NameCase{"Lower", "coldfusion", false, true},
        NameCase{"Upper", "COLDFUSION", false, true},
        NameCase{"Null", "", true, false},
        NameCase{"Empty", "", false, false},
        NameCase{"Shorter", "ColdFusio", false, false},
        NameCase{"Longer", "ColdFusionX", false, false},
        NameCase{"Spaced", "Cold Fusion", false, false},
        NameCase{"OtherLexer", "hypertext", false, false},
        NameCase{"TenThousandCharacters", std::string(10000, 'c'), false, false},
        NameCase{"TenThousandAfterTheName", "ColdFusion" + std::string(9990, 'x'), false, false}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

// Scintilla 4 calls these on the factory's lexer too, whatever Version says.
TEST_F(LexerInterfaces, NoSubStylesAndDefaultLineEnds) {
    for (ILexer5 *lexer : {FromFactory(), CreateLexer("coldfusion")}) {
        ASSERT_NE(lexer, nullptr);
        EXPECT_EQ(lexer->LineEndTypesSupported(), 0);
        // With no substyles, allocation answers -1 and a style maps to itself, as 13 does below.
        // The texts must be empty strings: EXPECT_STREQ tells a null pointer from "".
        EXPECT_EQ(lexer->AllocateSubStyles(1, 4), -1);
        EXPECT_EQ(lexer->SubStylesStart(1), -1);
        EXPECT_EQ(lexer->SubStylesLength(1), 0);
        EXPECT_EQ(lexer->StyleFromSubStyle(13), 13);
        EXPECT_EQ(lexer->PrimaryStyleFromStyle(13), 13);
        // This call and the next return nothing to check; they are made to show that the slots can
        // be called and leave the later answers unchanged.
        lexer->FreeSubStyles();
        lexer->SetIdentifiers(1, "a b");
        EXPECT_EQ(lexer->DistanceToSecondaryStyles(), 0);
        EXPECT_STREQ(lexer->GetSubStyleBases(), "");
        EXPECT_STREQ(lexer->TagsOfStyle(1), "");
        EXPECT_EQ(lexer->GetIdentifier(), LexerBase::SCLEX_AUTOMATIC);
        lexer->Release();
    }
}

// The names the Style Configurator shows come from the language file; a host
// that asks the lexer must see the same ones.
TEST_F(LexerInterfaces, StylesAreNamedAsTheLanguageFileNamesThem) {
    const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
    ILexer5 *lexer = CreateLexer("ColdFusion");
    ASSERT_NE(lexer, nullptr);
    ASSERT_EQ(config.styles.size(), 15u);
    int highest = 0;
    // The ids from the language file index this table directly, so each must lie between 0 and
    // 255.
    std::vector<bool> named(256, false);
    for (const StyleEntry &style : config.styles) {
        SCOPED_TRACE(style.name);
        EXPECT_EQ(lexer->NameOfStyle(style.styleId), style.name);
        EXPECT_STRNE(lexer->DescriptionOfStyle(style.styleId), "");
        named[style.styleId] = true;
        highest = std::max(highest, style.styleId);
    }
    // NamedStyles is one past the highest id, not the number of names. If the highest id were 20,
    // the answer would have to be 21 even with 15 styles.
    EXPECT_EQ(lexer->NamedStyles(), highest + 1);
    // Ids in the gaps, past the last name and below zero must all give an empty string, never
    // null.
    for (int style = -1; style < 256; ++style) {
        if (style >= 0 && named[style])
            continue;
        EXPECT_STREQ(lexer->NameOfStyle(style), "") << style;
        EXPECT_STREQ(lexer->DescriptionOfStyle(style), "") << style;
    }
    lexer->Release();
}

TEST_F(LexerInterfaces, PropertyGetAnswersWhatWasSet) {
    ILexer5 *lexer = CreateLexer("ColdFusion");
    ASSERT_NE(lexer, nullptr);
    EXPECT_STREQ(lexer->PropertyGet("fold"), "");
    // In Scintilla's interface the result is the position from which styling must be done again,
    // so 0 asks for the whole document.
    EXPECT_EQ(lexer->PropertySet("fold", "1"), 0);
    EXPECT_STREQ(lexer->PropertyGet("fold"), "1");
    EXPECT_EQ(lexer->PropertySet("fold", "0"), 0);
    EXPECT_STREQ(lexer->PropertyGet("fold"), "0");
    // A null key is answered like a property that was never set.
    EXPECT_STREQ(lexer->PropertyGet(nullptr), "");
    lexer->Release();
}

// Styles, levels and states of a page, styled through one document layout.
struct Result {
    std::string styles;
    std::vector<int> levels;
    std::vector<int> lineStates;
    // The two counts show which layout the lexer used, since StartStyling takes a mask in the
    // older document interfaces and none in the newer ones.
    int startStylingWithMask;
    int startStylingWithoutMask;
};

// Ten short lines that pass through markup, an expression, a comment, a query and a script block,
// so that styles, fold levels and line states all have something to show. The first line is 11
// bytes with its line end, which the range cases rely on.
const char *const page =
    "<cfoutput>\n<div class=\"x\">#now()#</div>\n<!--- note --->\n</cfoutput>\n"
    "<cfquery name=\"q\">\nSELECT a FROM t\n</cfquery>\n<cfscript>\nvar x = 1;\n</cfscript>\n";

// Each call styles a fresh document, so no styles or line states carry over. The version is set
// before the lexer sees the document, because it decides the slots the lexer calls.
Result StyleThrough(ILexer &lexer, int version, const std::string &text = page) {
    MemoryDocument document(text);
    document.SetVersion(version);
    LexWhole(lexer, document);
    EXPECT_EQ(document.ErrorStatus(), 0);
    // The document counts all StartStyling calls and those without a mask; the difference is the
    // calls with one.
    return {StyleLetters(document.Styles()), document.levels, document.lineStates,
            document.StartStylingCount() - document.StartStylingWithoutMaskCount(),
            document.StartStylingWithoutMaskCount()};
}

class LexerLayouts : public LexerInterfaces {
protected:
    // Gives the lexer the keyword sets of the language file, so the pages are styled with real
    // words. The file must supply at least keywordSetCount sets, as the loop reads them by index.
    void SetUp() override {
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        lexer = FromFactory();
        ASSERT_NE(lexer, nullptr);
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
    }
    void TearDown() override {
        // The lexer is released before the base class clears the keyword sets, so no live lexer is
        // left when they go.
        lexer->Release();
        LexerInterfaces::TearDown();
    }
    ILexer5 *lexer = nullptr;
};

// A number never seen comes from a newer host: read as the newest layout.
TEST_F(LexerLayouts, EveryVersionStylesAlikeThroughItsOwnLayout) {
    const Result first = StyleThrough(*lexer, dvOriginal);
    EXPECT_EQ(first.startStylingWithoutMask, 0);
    EXPECT_GT(first.startStylingWithMask, 0);
    // Without this check a lexer that styled nothing would pass, as every version would agree on a
    // page of dots.
    EXPECT_NE(first.styles.find_first_not_of(".\n"), std::string::npos) << "the page is styled";
    // The casts give the list one element type, since enumerators of the interface and plain
    // numbers are mixed.
    for (int version : {int(dvLineEnd), int(dvRelease4), 3, 7, 1000, -1, INT_MAX}) {
        SCOPED_TRACE(version);
        const Result other = StyleThrough(*lexer, version);
        EXPECT_EQ(other.styles, first.styles);
        EXPECT_EQ(other.levels, first.levels);
        EXPECT_EQ(other.lineStates, first.lineStates);
        // Of the versions in this list only dvLineEnd still has the masked StartStyling. Each run
        // must use one form and never the other.
        const bool newer = version != dvLineEnd;
        EXPECT_EQ(other.startStylingWithoutMask > 0, newer);
        EXPECT_EQ(other.startStylingWithMask > 0, !newer);
    }
}

TEST_F(LexerLayouts, CreateLexersLexerStylesAsTheFactorysDoes) {
    // The keyword sets were loaded through the fixture's lexer only. This one can style the query
    // and script words alike because both lexers read the shared sets.
    ILexer5 *created = CreateLexer("ColdFusion");
    ASSERT_NE(created, nullptr);
    const Result old = StyleThrough(*lexer, dvOriginal);
    const Result newer = StyleThrough(*created, dvRelease4);
    EXPECT_EQ(newer.styles, old.styles);
    EXPECT_EQ(newer.levels, old.levels);
    EXPECT_EQ(newer.lineStates, old.lineStates);
    created->Release();
}

TEST_F(LexerLayouts, TheStyledDocumentIsWhatTheHostHanded) {
    MemoryDocument document(page);
    document.SetVersion(dvRelease4);
    LexWhole(*lexer, document);
    IDocument *answered = DocumentAnsweredBy(*lexer);
    // The pointer itself is compared, so a wrapper or copy would fail even if it gave the same
    // answers.
    ASSERT_EQ(answered, document.Interface());
    EXPECT_EQ(reinterpret_cast<IDocumentHead *>(answered)->Version(), dvRelease4);
}

// Ranges the host could pass that reach past the document, or whose end
// overflows: nothing outside is read or written (MemoryDocument throws, and
// the error status would show it), and the walk ends with the text.
enum class Styled { Nothing, Whole, FromStart };

struct RangeCase {
    const char *label;
    Sci_PositionU start;
    Sci_Position length;
    Styled styled;
};

std::ostream &operator<<(std::ostream &out, const RangeCase &c) {
    return out << c.label;
}

std::vector<RangeCase> RangeCases() {
    // Near the top, 0x7FFFFFF0 + 0x20 is 0x80000010, which no longer fits a signed 32-bit int.
    // SIZE_MAX + 1 wraps to 0, so an end worked out without care would seem to lie before the
    // start. Position 11 is the first byte of the page's second line.
    std::vector<RangeCase> cases = {
        {"NearTheLargestPosition", 0x7FFFFFF0u, 0x20, Styled::Nothing},
        {"LengthToTheLargestPosition", 11, INT_MAX, Styled::FromStart},
        {"AtTheLargestPosition", 0x7FFFFFFFu, 1, Styled::Nothing},
        {"WholeDocumentAsked", 0, INT_MAX, Styled::Whole},
        {"StartAtTheEnd", 0, 0, Styled::Nothing},
        {"NegativeLength", 0, -1, Styled::Nothing},
        {"LargestStart", SIZE_MAX, 1, Styled::Nothing},
        {"LargestStartLargestLength", SIZE_MAX, PTRDIFF_MAX, Styled::Nothing},
    };
    // This is a plain if, so the block is compiled for 32-bit builds too; the casts let the large
    // constants convert there, and the test keeps them from being used.
    if (sizeof(Sci_Position) > 4) {
        // Only a 64-bit host can ask for these; cut to int they would wrap.
        const Sci_Position fourGigabytes = static_cast<Sci_Position>(INT64_C(1) << 32);
        // Cut to 32 bits this length would be 5, and only the first five bytes would be styled.
        cases.push_back({"LengthPastFourGigabytes", 0, fourGigabytes + 5, Styled::Whole});
        // Three times 2^30 is 3221225472, which becomes negative when cut to int and would look
        // like an empty range.
        cases.push_back({"LengthPastTwoGigabytes", 0, static_cast<Sci_Position>(INT64_C(3) << 30), Styled::Whole});
        cases.push_back({"LargestLength", 0, PTRDIFF_MAX, Styled::Whole});
        // Cut to 32 bits this start would be 0, and the first ten bytes would be styled by
        // mistake. The next case would style the whole page in the same way.
        cases.push_back({"StartPastFourGigabytes", static_cast<Sci_PositionU>(fourGigabytes), 10, Styled::Nothing});
        cases.push_back({"StartWrappingToZero", static_cast<Sci_PositionU>(fourGigabytes), INT_MAX, Styled::Nothing});
    }
    return cases;
}

// LexerLayouts is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LexerRanges : public LexerLayouts, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LexerRanges, StayInsideTheDocument) {
    const RangeCase &c = GetParam();
    const Result whole = StyleThrough(*lexer, dvOriginal);
    for (int version : {int(dvOriginal), int(dvRelease4)}) {
        SCOPED_TRACE(version);
        MemoryDocument document(page);
        document.SetVersion(version);
        const std::string unstyled = StyleLetters(document.Styles());
        Sci_PositionU start = c.start;
        // The end is known only once the document exists, so the 0 in the table is replaced here.
        // Building a std::string makes this compare the text and not two pointers.
        if (c.label == std::string("StartAtTheEnd"))
            start = static_cast<Sci_PositionU>(document.Length());
        lexer->Lex(start, c.length, 0, document.Interface());
        lexer->Fold(start, c.length, 0, document.Interface());
        EXPECT_EQ(document.ErrorStatus(), 0);
        const std::string styles = StyleLetters(document.Styles());
        switch (c.styled) {
        case Styled::Nothing:
            EXPECT_EQ(styles, unstyled);
            // Comparing styles would miss a write that stored the style already there, so the
            // writes are counted as well.
            EXPECT_EQ(document.WriteCount(), 0);
            break;
        case Styled::Whole:
            EXPECT_EQ(styles, whole.styles);
            EXPECT_EQ(document.levels, whole.levels);
            EXPECT_EQ(document.lineStates, whole.lineStates);
            break;
        case Styled::FromStart: {
            // As if the range had ended with the document.
            MemoryDocument exact(page);
            exact.SetVersion(version);
            // The reference run asks for exactly the bytes left, the page length less 11. It is
            // not folded, which is why only styles and line states are compared with it.
            lexer->Lex(start, exact.Length() - static_cast<Sci_Position>(start), 0, exact.Interface());
            EXPECT_EQ(styles, StyleLetters(exact.Styles()));
            // The bytes before the start must keep the look of a document nobody has styled.
            EXPECT_EQ(styles.substr(0, c.start), unstyled.substr(0, c.start));
            EXPECT_EQ(document.lineStates, exact.lineStates);
            break;
        }
        }
    }
}

// A document of Scintilla 4 or 5 on 64-bit may be longer than the walk's
// positions reach: its length stops at the largest one instead of wrapping to
// a small or negative number. Its text is all "a", a line every 100 bytes.
class LongDocument : public IDocument4 {
public:
    // Only the length is stored and the answers are computed from positions, so a document of
    // several gigabytes needs no such memory.
    explicit LongDocument(Sci_Position length) : length(length) {}

    int SCI_METHOD Version() const override { return dvRelease4; }
    void SCI_METHOD SetErrorStatus(int status) override { errorStatus = status; }
    Sci_Position SCI_METHOD Length() const override { return length; }
    void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position count) const override {
        // A request outside the text is noted, not thrown, and leaves the buffer unfilled. The
        // flag is mutable because this method is const.
        if (position < 0 || count < 0 || position + count > length)
            outside = true;
        else
            std::fill_n(buffer, count, 'a');
    }
    char SCI_METHOD StyleAt(Sci_Position) const override { return 0; }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override { return position / 100; }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override { return line * 100; }
    int SCI_METHOD GetLevel(Sci_Position) const override { return SC_FOLDLEVELBASE; }
    int SCI_METHOD SetLevel(Sci_Position, int) override { return SC_FOLDLEVELBASE; }
    int SCI_METHOD GetLineState(Sci_Position) const override { return 0; }
    int SCI_METHOD SetLineState(Sci_Position, int) override { return 0; }
    // Styling calls carry only a count, so the position set here is moved on by each: runs of 600
    // and 400 bytes from 0 would end at 1000.
    void SCI_METHOD StartStyling(Sci_Position position) override { stylingPosition = position; }
    bool SCI_METHOD SetStyleFor(Sci_Position count, char) override { return Styled(count); }
    bool SCI_METHOD SetStyles(Sci_Position count, const char *) override { return Styled(count); }
    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
    void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override {}
    int SCI_METHOD CodePage() const override { return 0; }
    bool SCI_METHOD IsDBCSLeadByte(char) const override { return false; }
    const char *SCI_METHOD BufferPointer() override { return nullptr; }
    int SCI_METHOD GetLineIndentation(Sci_Position) override { return 0; }
    Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override { return line * 100 + 99; }
    Sci_Position SCI_METHOD GetRelativePosition(Sci_Position start, Sci_Position offset) const override {
        return start + offset;
    }
    int SCI_METHOD GetCharacterAndWidth(Sci_Position, Sci_Position *width) const override {
        if (width)
            *width = 1;
        return 'a';
    }

    // The host's entry point takes an IDocument pointer whatever the real interface is. The inner
    // cast picks the IDocument4 table and the outer one only relabels the address, so the receiver
    // must ask Version before it uses slots that differ.
    IDocument *Handed() { return reinterpret_cast<IDocument *>(static_cast<IDocument4 *>(this)); }

    Sci_Position length;
    Sci_Position stylingPosition = 0;
    // The end of the latest run; 0 after a reset means that nothing was styled.
    Sci_Position styledEnd = 0;
    int errorStatus = 0;
    mutable bool outside = false;

private:
    bool Styled(Sci_Position count) {
        if (count < 0 || stylingPosition + count > length)
            outside = true;
        stylingPosition += count;
        styledEnd = stylingPosition;
        return true;
    }
};

TEST_F(LexerLayouts, DocumentsPastTwoGigabytesStopAtTheLargestPosition) {
    if (sizeof(Sci_Position) <= 4)
        GTEST_SKIP() << "only 64-bit documents grow past 2 GB";
    const Sci_Position fiveGigabytes = static_cast<Sci_Position>(INT64_C(5) << 30);
    LongDocument document(fiveGigabytes);
    // Five times 2^30 cut to 32 bits would give 1073741824, a believable but wrong length, so the
    // exact limit is checked.
    EXPECT_EQ(LexAccessor(document.Handed()).Length(), INT_MAX);

    lexer->Lex(0, 1000, 0, document.Handed());
    EXPECT_EQ(document.errorStatus, 0);
    EXPECT_FALSE(document.outside);
    EXPECT_EQ(document.styledEnd, 1000);

    // Beyond what the walk counts in, nothing is styled; nothing wraps to the start.
    document.styledEnd = 0;
    // This start lies inside the five-gigabyte document but past INT_MAX. styledEnd was reset
    // first, as the 1000 left from the earlier call would hide whether anything was written.
    lexer->Lex(static_cast<Sci_PositionU>(INT64_C(3) << 30), 100, 0, document.Handed());
    EXPECT_EQ(document.errorStatus, 0);
    EXPECT_FALSE(document.outside);
    EXPECT_EQ(document.styledEnd, 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, LexerRanges, ::testing::ValuesIn(RangeCases()),
                         [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.label); });

}  // namespace
