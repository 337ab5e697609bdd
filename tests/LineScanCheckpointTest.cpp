// The caret line's checkpoint changes nothing the assistant sees: on long
// random lines, for carets that move on and back, with edits before the
// caret, stored styles changed under the text, keyword sets replaced, another
// code page and another line before, every scan from the checkpoint leaves
// the ScanState that a scan from the line's start leaves; and the typed
// characters of a session give the same messages to the editor with the
// checkpoint as without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assist/LineScanCheckpoint.h"
#include "tests/FailingAllocator.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/LinearRandom.h"
#include "tests/support/MarkupPieces.h"
#include "tests/support/ScanStateDifference.h"

namespace {

std::string Piece(LinearRandom &random) {
    const uint32_t count = static_cast<uint32_t>(markupPieceCount);
    const uint32_t choice = random.Next(count + 2);
    if (choice == count)
        return std::string(1 + random.Next(300), "kx_."[random.Next(4)]);  // words up to past 100 characters
    if (choice == count + 1)
        return std::string(1, static_cast<char>(' ' + random.Next(95)));
    return markupPieces[choice];
}

void ExpectSameScan(const ScanState &a, const ScanState &b, const std::string &where) {
    EXPECT_EQ(ScanStateDifference(a, b), "") << where;
}

class CheckpointDifferential : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
            SetKeywords(set, config.keywordSets[set]);
    }

    ScanInputs Inputs() const {
        return ScanInputs{context->wordLists[0], context->wordLists[1], context->wordLists[2],
                          context->wordLists[5], context->wordLists[6], context->wordLists[7], nullptr};
    }

    // The caret's line scanned up to the caret both ways.
    void Compare(MemoryDocument &document, int caret, const std::string &where) {
        const int line = document.LineFromPosition(caret);
        const int start = document.LineStart(line);
        const int initStyle = static_cast<unsigned char>(document.StyleAt(start));
        LexAccessor fromCheckpoint(document.Interface());
        ScanState checkpointed;
        checkpoint.Scan(checkpointed, Inputs(), static_cast<unsigned int>(start), caret - start, initStyle,
                        fromCheckpoint);
        LexAccessor fromStart(document.Interface());
        ScanState whole;
        ScanMarkup(whole, Inputs(), static_cast<unsigned int>(start), caret - start, initStyle, fromStart, false);
        ExpectSameScan(checkpointed, whole, where);
        ++scans;
        if (checkpoint.Resumed())
            ++resumed;
    }

    LanguageConfig config;
    LineScanCheckpoint checkpoint;
    int scans = 0;
    int resumed = 0;
};

// Sixty pages, in groups of twenty, so that each test stays well within the
// time limit on a machine whose cores are all busy.
class CheckpointPages : public CheckpointDifferential, public ::testing::WithParamInterface<uint32_t> {};

const uint32_t pagesPerGroup = 20;

TEST_P(CheckpointPages, ScansFromTheCheckpointEqualScansFromTheLineStart) {
    const uint32_t first = GetParam() * pagesPerGroup;
    for (uint32_t page = first; page < first + pagesPerGroup; ++page) {
        LinearRandom random(page * 2654435761u + 11);
        std::string before;
        if (random.Next(4) == 0)
            before = "component {\n";
        const uint32_t linesBefore = random.Next(3);
        for (uint32_t n = 0; n < linesBefore; ++n) {
            for (uint32_t k = random.Next(6); k > 0; --k)
                before += Piece(random);
            before += "\n";
        }
        std::string line;
        const uint32_t lineLength = 2500 + random.Next(9000);
        while (line.size() < lineLength)
            line += Piece(random);
        MemoryDocument document(before + line + "\nafter\n", random.Next(3) == 0 ? 932 : 0);
        document.SetLeadBytes(0x81, 0x9F);
        Style(document);
        const int lineStart = static_cast<int>(before.size());
        int caret = lineStart + static_cast<int>(line.size());

        for (int step = 0; step < 60; ++step) {
            const std::string where = "page " + std::to_string(page) + " step " + std::to_string(step);
            const uint32_t action = random.Next(30);
            const int lineNumber = document.LineFromPosition(lineStart);
            const int point = checkpoint.Position();
            if (action < 18) {
                // Typing at the caret, styled again before the next key.
                const std::string typed =
                    random.Next(3) == 0 ? Piece(random) : std::string(1, "ab <\"/(>#'"[random.Next(10)]);
                document.InsertText(caret, typed);
                caret += static_cast<int>(typed.size());
                StyleFromLine(document, lineNumber);
            } else if (action < 20) {
                // The caret moves back or on.
                caret -= static_cast<int>(random.Next(3000));
                if (caret < lineStart)
                    caret = lineStart;
            } else if (action < 22 && point >= 0) {
                // The caret moves back to just after the checkpoint.
                caret = point + static_cast<int>(random.Next(400));
            } else if (action < 24 && point > lineStart) {
                // A byte before the checkpoint changes, the length stays, not yet styled again.
                const int at = lineStart + static_cast<int>(random.Next(static_cast<uint32_t>(point - lineStart)));
                std::string text = document.Text();
                text[at] = "'\"#<>/ x-"[random.Next(10)];
                MemoryDocument changed(text, document.CodePage());
                changed.SetLeadBytes(0x81, 0x9F);
                for (int line = 0; line < document.LineCount(); ++line) {
                    changed.levels[line] = document.levels[line];
                    changed.lineStates[line] = document.lineStates[line];
                }
                changed.Interface()->StartStyling(0, 31);
                changed.Interface()->SetStyles(document.Length(), reinterpret_cast<const char *>(document.Styles().data()));
                document = changed;
            } else if (action < 26) {
                // A stored style changes under the text, as another styling would leave it.
                const size_t at = document.Text().rfind('>', static_cast<size_t>(caret > 0 ? caret - 1 : 0));
                if (at != std::string::npos && static_cast<int>(at) >= lineStart) {
                    document.Interface()->StartStyling(static_cast<int>(at), 31);
                    document.Interface()->SetStyleFor(1, static_cast<char>(random.Next(3) == 0 ? 2 : random.Next(20)));
                }
            } else if (action < 27) {
                // The tag names change.
                const int set = static_cast<int>(random.Next(2));
                SetKeywords(set, random.Next(2) == 0 ? config.keywordSets[set] : "");
            } else if (action < 28) {
                // The same bytes in another code page.
                document.SetCodePage(document.CodePage() ? 0 : 932);
            } else if (lineNumber > 0) {
                // The line before now leaves another region open, as an edit there would.
                const int previous = lineNumber - 1;
                const int bit = 16 + static_cast<int>(random.Next(5));
                document.Interface()->SetLineState(previous, document.GetLineState(previous) ^ (1 << bit));
            }
            Compare(document, caret, where);
            if (HasFailure())
                return;
        }
    }
    // Most scans went on from a checkpoint, or the test would prove little.
    EXPECT_GT(resumed, scans / 4) << resumed << " of " << scans;
}

INSTANTIATE_TEST_SUITE_P(Groups, CheckpointPages, ::testing::Range(0u, 3u));

// The line before may leave anything of its state otherwise after an edit
// there (a comment depth, a resume style, a cfoutput depth, a region, an
// expression tag): every bit of it counts, not only the regions'.
TEST_F(CheckpointDifferential, EveryBitOfTheLineBeforeCounts) {
    std::string line = "x ---> y ---> ";
    while (line.size() < 6000)
        line += "<p class=\"a\">text #b# <cfset y = 'z'></p> ";
    line += "<div title=\"#a";
    for (const char *before : {"<cfoutput>", "<!--- a", "<!--- a <!--- b", "<cfscript>", "<cfset x = 1"}) {
        for (int bit = 0; bit <= 20; ++bit) {
            MemoryDocument document(std::string(before) + "\n" + line + "\nafter\n", 0);
            Style(document);
            checkpoint.Forget();
            const int caret = document.LineStart(1) + static_cast<int>(line.size());
            const std::string where = std::string(before) + ", bit " + std::to_string(bit);
            Compare(document, caret - 3000, where + " building");
            Compare(document, caret, where + " moving on");
            ASSERT_TRUE(checkpoint.Resumed()) << where;
            document.Interface()->SetLineState(0, document.GetLineState(0) ^ (1 << bit));
            Compare(document, caret, where);
        }
    }
}

// Without memory for the copy of the line or the styles read, each scan is
// still the whole scan's, and the next key builds the checkpoint again.
TEST_F(CheckpointDifferential, AFailedAllocationLeavesTheWholeScan) {
    std::string line;
    while (line.size() < 20000)
        line += "<div class=\"a\"><cfset x = 'y'> text</div><p>";
    MemoryDocument document("<cfoutput>\n" + line + "\n", 0);
    Style(document);
    const int caret = document.LineStart(1) + static_cast<int>(line.size());
    // The messages are made before any allocation may fail.
    for (size_t n = 1;; ++n) {
        const std::string moved = "allocation " + std::to_string(n) + " moving on";
        const std::string after = "allocation " + std::to_string(n) + ", after";
        checkpoint.Forget();
        Compare(document, caret - 5000, "building");
        FailingAllocation failure(n);
        Compare(document, caret, moved);
        failure.Stop();
        Compare(document, caret, after);
        if (HasFailure() || !failure.Reached())
            break;
    }
    for (size_t n = 1;; ++n) {
        const std::string first = "first scan, allocation " + std::to_string(n);
        checkpoint.Forget();
        FailingAllocation failure(n);
        Compare(document, caret, first);
        failure.Stop();
        if (HasFailure() || !failure.Reached())
            break;
    }
}

// A session of keys on a long line in the fake host: the editor receives
// the same messages, lists and call tips with the checkpoint as it does when
// the checkpoint is dropped before every key.
class CheckpointSession : public AssistTest {
protected:
    std::vector<std::string> Session(const std::string &page, const std::string &keys, bool forget) {
        thePlugin.assist.caretLine.Forget();
        thePlugin.assist.parentLine.Forget();
        Open(page);
        host.ClearRecord();
        for (char key : keys) {
            if (forget) {
                thePlugin.assist.caretLine.Forget();
                thePlugin.assist.parentLine.Forget();
            }
            host.autoCompletionActive = false;
            Type(std::string(1, key));
            if (!forget && (thePlugin.assist.caretLine.Resumed() || thePlugin.assist.parentLine.Resumed()))
                ++resumed;
        }
        std::vector<std::string> record;
        for (const FakeHost::Message &message : host.Messages())
            record.push_back(std::to_string(static_cast<int>(message.window)) + " " + std::to_string(message.message) +
                             " " + std::to_string(message.wParam) + " " + message.text);
        return record;
    }

    int resumed = 0;
};

TEST_F(CheckpointSession, OffersAreTheSameWithAndWithoutTheCheckpoint) {
    std::string cells;
    while (cells.size() < 20000)
        cells += "<td class=\"c\"><a href=\"x.cfm?id=#q.id#\">#q.name#</a> text</td><div><cfif a>";
    const std::string pages[] = {
        "<cfoutput query=\"q\">\n<table>" + cells + "|\n</table>\n</cfoutput>\n",
        "<cfscript>\n" + std::string(20000, 'k') + " |\n</cfscript>\n",
        "<cfquery name=\"q\">\nselect " + cells + "|\n</cfquery>\n",
        // The keys on the line below a long one: closing tags read the long line.
        "<table>" + cells + "\n|\n</table>\n",
    };
    const std::string keys = "<cfquery dat<cfset x = len(a) >text \"quoted\" </</div>sel from where <cfif";
    for (const std::string &page : pages) {
        const std::vector<std::string> with = Session(page, keys, false);
        const std::vector<std::string> without = Session(page, keys, true);
        EXPECT_EQ(with, without);
        EXPECT_FALSE(host.ListsShown().empty());
    }
    EXPECT_GT(resumed, static_cast<int>(keys.size()));
}

}  // namespace
