// Memory running out inside a call from the host: every allocation the call
// makes fails in turn. Whichever fails, nothing escapes to the host, the call
// answers that nothing happened, the shared state is as it was before the
// call, and nothing that was allocated on the way is left behind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "platform/LexerBase.h"
#include "plugin/HostSubclass.h"
#include "plugin/PluginContext.h"
#include "plugin/PluginExports.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/PluginObjects.h"
#include "tests/FailingAllocator.h"
#include "tests/PluginFolder.h"
#include "tests/support/FakeHost.h"
#include "tests/support/MemoryDocument.h"
#include "tests/support/SharedContext.h"

namespace fs = std::filesystem;

namespace {

// Runs call with its n-th allocation failing, for n = 1, 2, ... until a run
// makes fewer than n allocations; afterFailure checks each failed run, with
// the allocator counting no more. prepare runs before each run, uncounted.
// Answers how many runs failed.
template <typename Call, typename Check, typename Prepare>
int FailEachAllocation(Call call, Check afterFailure, Prepare prepare) {
    int failedRuns = 0;
    for (size_t n = 1; n < 10000; ++n) {
        prepare();
        const long liveBefore = LiveAllocations();
        FailingAllocation failure(n);
        call();
        failure.Stop();
        const long liveAfter = LiveAllocations();
        if (!failure.Reached())
            return failedRuns;
        ++failedRuns;
        SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
        EXPECT_EQ(liveAfter, liveBefore) << "left allocated";
        afterFailure();
    }
    ADD_FAILURE() << "the call never ran without failing";
    return failedRuns;
}

template <typename Call, typename Check>
int FailEachAllocation(Call call, Check afterFailure) {
    return FailEachAllocation(call, afterFailure, [] {});
}

std::vector<std::string> Words(const WordList &list) {
    std::vector<std::string> words;
    for (int i = 0; i < list.Length(); ++i)
        words.push_back(list.WordAt(i));
    return words;
}

std::string Text(const std::unique_ptr<char[]> &text) {
    return text ? std::string(text.get()) : std::string("(null)");
}

class EntryPointFailure : public SharedLexerTest {};

TEST_F(EntryPointFailure, WordListSetKeepsTheOldSetWhole) {
    ASSERT_EQ(lexer->WordListSet(1, "CFIF cfset"), 0);
    const std::vector<std::string> before = Words(*context->wordLists[1]);
    // Long enough that no text fits inside a string object.
    const std::string replacement = "cfoutput CFQUERY cfloop cfinclude cfscript cfmail cfparam cfabort";
    int result = 0;
    const int failures = FailEachAllocation([&] { result = lexer->WordListSet(1, replacement.c_str()); },
        [&] {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Words(*context->wordLists[1]), before);
            EXPECT_EQ(Text(context->wordListTexts[1]), "CFIF cfset");
            EXPECT_EQ(Text(context->wordListTextsLower[1]), "cfif cfset");
        });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(context->wordLists[1]->InList("cfquery"));
    EXPECT_FALSE(context->wordLists[1]->InList("cfif"));
    EXPECT_EQ(Text(context->wordListTexts[1]), replacement);
}

TEST_F(EntryPointFailure, PropertySetStoresNothing) {
    const std::string longValue(100, 'v');
    ASSERT_EQ(lexer->PropertySet("kept", "old"), 0);
    int result = 0;
    const int failures = FailEachAllocation(
        [&] { result = lexer->PropertySet("a.property.name.longer.than.a.short.string", longValue.c_str()); },
        [&] {
            EXPECT_EQ(result, -1);
            // Not stored: storing it now is a change.
            EXPECT_EQ(lexer->PropertySet("a.property.name.longer.than.a.short.string", longValue.c_str()), 0);
            lexer->Release();
            lexer = LexerColdFusion::LexerFactory();
            ASSERT_EQ(lexer->PropertySet("kept", "old"), 0);
        });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(result, 0);

    FailEachAllocation([&] { result = lexer->PropertySet("kept", longValue.c_str()); },
        [&] {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(lexer->PropertySet("kept", "old"), -1) << "the old value is gone";
        });
}

TEST_F(EntryPointFailure, FactoryAnswersNullAndLeaksNothing) {
    ILexer *made = nullptr;
    const int failures = FailEachAllocation([&] { made = LexerColdFusion::LexerFactory(); },
        [&] { EXPECT_EQ(made, nullptr); });
    EXPECT_GT(failures, 0);
    ASSERT_NE(made, nullptr);
    made->Release();
}

// The lexer's and the language data's constructors make their nine lists this way.
TEST_F(EntryPointFailure, WordListsAreMadeAllOrNone) {
    WordList *lists[9] = {};
    bool threw = false;
    const int failures = FailEachAllocation(
        [&] {
            threw = false;
            try {
                NewWordLists(lists, 9);
            } catch (const std::bad_alloc &) {
                threw = true;
            }
        },
        [&] { EXPECT_TRUE(threw); });
    EXPECT_EQ(failures, 9);
    ASSERT_FALSE(threw);
    for (WordList *list : lists)
        delete list;
}

// A lexer object of the common part alone, for its own WordListSet.
class PlainLexer : public LexerBase {
public:
    void SCI_METHOD Lex(Sci_PositionU, Sci_Position, int, IDocument *) override {}
    void SCI_METHOD Fold(Sci_PositionU, Sci_Position, int, IDocument *) override {}
    const WordList &List(int n) const { return *keyWordLists[n]; }
};

TEST_F(EntryPointFailure, CommonWordListSetKeepsTheOldListWhole) {
    PlainLexer plain;
    ASSERT_EQ(plain.WordListSet(3, "alpha beta"), 0);
    int result = 0;
    FailEachAllocation([&] { result = plain.WordListSet(3, "gamma delta epsilon zeta eta theta iota kappa"); },
        [&] {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Words(plain.List(3)), (std::vector<std::string>{"alpha", "beta"}));
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(plain.List(3).InList("kappa"));
}

// A document that refuses its n-th write of styles, fold levels or line
// states, as an editor out of memory would, by throwing.
class RefusingDocument : public MemoryDocument {
public:
    RefusingDocument(const std::string &text, int refuseAt) : MemoryDocument(text), refuseAt(refuseAt) {}
    int SCI_METHOD SetLevel(int line, int level) override {
        Write();
        return MemoryDocument::SetLevel(line, level);
    }
    int SCI_METHOD SetLineState(int line, int state) override {
        Write();
        return MemoryDocument::SetLineState(line, state);
    }
    bool SCI_METHOD SetStyleFor(int length, char style) override {
        Write();
        return MemoryDocument::SetStyleFor(length, style);
    }
    bool SCI_METHOD SetStyles(int length, const char *styles) override {
        Write();
        return MemoryDocument::SetStyles(length, styles);
    }
    bool Refused() const { return refused; }

private:
    void Write() {
        if (++writes == refuseAt) {
            refused = true;
            throw std::runtime_error("write refused");
        }
    }
    int refuseAt;
    int writes = 0;
    bool refused = false;
};

// Whichever write the document refuses, the run reports the failure to it,
// nothing escapes to the host, and the lexer still answers with the document
// it styled before; a run the document lets through is answered with.
TEST_F(EntryPointFailure, LexReportsARefusedWriteAndKeepsTheStyledDocument) {
    const std::string page = "<cfquery>\nselect a\n</cfquery>\n<cfscript>\nvar x = 1;\n</cfscript>\n";
    MemoryDocument earlier("<p>x</p>\n");
    lexer->Lex(0, earlier.Length(), 0, &earlier);
    ASSERT_EQ(DocumentAnsweredBy(*lexer), &earlier);
    int refusedRuns = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        RefusingDocument document(page, n);
        EXPECT_NO_THROW(lexer->Lex(0, document.Length(), 0, &document));
        if (!document.Refused()) {
            EXPECT_EQ(document.ErrorStatus(), 0);
            EXPECT_EQ(DocumentAnsweredBy(*lexer), &document);
            break;
        }
        ++refusedRuns;
        EXPECT_EQ(document.ErrorStatus(), 1);
        EXPECT_EQ(DocumentAnsweredBy(*lexer), &earlier);
        ASSERT_LT(n, 1000) << "the run never ends without a refusal";
    }
    // Styles, levels and line states of six lines: every kind was refused.
    EXPECT_GE(refusedRuns, 13);
}

TEST(WordListSwap, ShortAndLongListsChangePlaces) {
    WordList shortList;
    shortList.Set("a b");
    WordList longList;
    longList.Set("one two three four five six seven eight nine ten");
    shortList.Swap(longList);
    EXPECT_TRUE(shortList.InList("seven"));
    EXPECT_FALSE(shortList.InList("a"));
    EXPECT_TRUE(longList.InList("a"));
    EXPECT_TRUE(longList.InList("b"));
    EXPECT_EQ(longList.Length(), 2);
    longList.Swap(shortList);
    EXPECT_TRUE(shortList.InList("b"));
    EXPECT_TRUE(longList.InList("ten"));
}

// A host window whose own procedure throws: the pass-through lets nothing out.
struct ThrowingWindow {
    WNDPROC procedure;
};

LRESULT ThrowingProcedure(HWND, UINT, WPARAM, LPARAM) {
    throw std::runtime_error("the host's procedure failed");
}

TEST(PassThroughFailure, AnExceptionFromTheHostsProcedureStaysInside) {
    ThrowingWindow window{&ThrowingProcedure};
    const WNDPROC saved = previousHostWndProc;
    previousHostWndProc = &ThrowingProcedure;
    LRESULT result = -1;
    EXPECT_NO_THROW(result = PassThroughWndProc(&window, 2084, 0, 0));
    EXPECT_EQ(result, 0);
    previousHostWndProc = saved;
}

class ReadyFailure : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindlewick-failure-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        workDir = pattern;
        host.configDir = std::u16string(workDir.begin(), workDir.end()) + u"/config";
        host.Attach();
        context = PluginContext::Instance();
        // Once through, so that the fake host's record of messages has room
        // and only the handler's own allocations count as left behind.
        host.Notify(NPPN_READY);
        host.Notify(NPPN_SHUTDOWN);
        host.ClearRecord();
    }
    void TearDown() override {
        host.Notify(NPPN_SHUTDOWN);
        fs::remove_all(workDir);
    }
    void Ready() {
        host.ClearRecord();
        host.Notify(NPPN_READY);
    }

    std::string workDir;
    FakeHost host;
    PluginContext *context = nullptr;
};

// Every allocation of the ready handler fails in turn, the fake host's own
// record of the message included: the window stays as it was and no
// database is opened.
TEST_F(ReadyFailure, FirstReadyLeavesEverythingAsItWas) {
    const std::u16string directoryBefore(context->pluginsConfigDir);
    const int failures = FailEachAllocation([&] { Ready(); },
        [&] {
            EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
            EXPECT_EQ(previousHostWndProc, nullptr);
            EXPECT_EQ(LanguageData::Instance()->database, nullptr);
            EXPECT_EQ(std::u16string(context->pluginsConfigDir), directoryBefore);
        });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(host.HostProcedure(), &PassThroughWndProc);
    EXPECT_NE(LanguageData::Instance()->database, nullptr);
}

TEST_F(ReadyFailure, SecondReadyKeepsTheOpenDatabase) {
    host.Notify(NPPN_READY);
    sqlite3 *const opened = LanguageData::Instance()->database;
    ASSERT_NE(opened, nullptr);
    const std::u16string directoryBefore(context->pluginsConfigDir);
    host.configDir += u"-moved";
    FailEachAllocation([&] { Ready(); },
        [&] {
            EXPECT_EQ(LanguageData::Instance()->database, opened);
            EXPECT_EQ(host.HostProcedure(), &PassThroughWndProc);
            EXPECT_EQ(previousHostWndProc, FakeHost::OwnProcedure());
            EXPECT_EQ(std::u16string(context->pluginsConfigDir), directoryBefore);
        });
}

// setInfo's first-run copy with each of its allocations failing in turn: no
// file is left open, no temporary file or partial copy is left behind, and a
// data file is either missing or whole.
class FirstRunFailure : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindlewick-first-run-failure-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "plugin");
        fs::create_directories(root / "config");
        shipped[0] = "<NotepadPlus><!-- shipped styles --></NotepadPlus>\n";
        shipped[1] = std::string(100 * 1024, 'd');
        for (int i = 0; i < 2; ++i)
            std::ofstream(root / "plugin" / Name(i), std::ios::binary) << shipped[i];
        library.reset(new PluginFolder((root / "plugin").string()));
        ASSERT_NE(library->Module(), nullptr) << library->Error();
        savedModule = libraryModule;
        libraryModule = library->Module();
        const std::string config = (root / "config").string();
        host.configDir = std::u16string(config.begin(), config.end());
        // Once through, so that the context exists and the fake host's record has room.
        host.Attach();
        Empty();
    }
    void TearDown() override {
        libraryModule = savedModule;
        fs::remove_all(root);
    }
    static std::string Name(int i) {
        const WCHAR *wide = dataFileNames[i];
        std::string name;
        for (; *wide; ++wide)
            name += static_cast<char>(*wide);
        return name;
    }
    void Empty() {
        for (const auto &entry : fs::directory_iterator(root / "config"))
            fs::remove_all(entry.path());
        host.ClearRecord();
    }
    static int OpenFiles() {
        int count = 0;
        for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it)
            ++count;
        return count;
    }
    std::string Read(int i) {
        std::ifstream in(root / "config" / Name(i), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root;
    std::string shipped[2];
    std::unique_ptr<PluginFolder> library;
    HMODULE savedModule = nullptr;
    FakeHost host;
};

TEST_F(FirstRunFailure, NothingLeftOpenOrHalfWritten) {
    const int openBefore = OpenFiles();
    const int failures = FailEachAllocation([&] { setInfo(host.Data()); },
        [&] {
            EXPECT_EQ(OpenFiles(), openBefore) << "a file left open";
            for (const auto &entry : fs::directory_iterator(root / "config")) {
                const std::string name = entry.path().filename().string();
                const int i = name == Name(0) ? 0 : name == Name(1) ? 1 : -1;
                EXPECT_NE(i, -1) << name << " left in the configuration folder";
                if (i >= 0)
                    EXPECT_EQ(Read(i), shipped[i]) << name << " is not whole";
            }
        },
        [&] { Empty(); });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(Read(0), shipped[0]);
    EXPECT_EQ(Read(1), shipped[1]);
}

// The upgrade of an installed language file with each allocation failing in
// turn: the file is the old one or the upgraded one, whole, the backup is
// missing or whole, and nothing else is left in the folder.
TEST_F(FirstRunFailure, UpgradeLeavesOldOrNewFilesWhole) {
    const std::string language = "<NotepadPlus><Languages><Language name=\"ColdFusion\">"
                                 "<Keywords name=\"instre1\">@</Keywords></Language></Languages></NotepadPlus>\n";
    std::string old = language, upgraded = language;
    old.replace(old.find('@'), 1, "a b");
    upgraded.replace(upgraded.find('@'), 1, "a b article");
    std::ofstream(root / "plugin" / Name(0), std::ios::binary) << upgraded;
    const fs::path installed = root / "config" / Name(0), backup = root / "config" / (Name(0) + ".bak");
    const int openBefore = OpenFiles();
    const int failures = FailEachAllocation([&] { setInfo(host.Data()); },
        [&] {
            EXPECT_EQ(OpenFiles(), openBefore) << "a file left open";
            const std::string now = Read(0);
            EXPECT_TRUE(now == old || now == upgraded) << now;
            for (const auto &entry : fs::directory_iterator(root / "config")) {
                const fs::path name = entry.path();
                EXPECT_TRUE(name == installed || name == backup || name.filename() == Name(1)) << name << " left behind";
            }
            if (fs::exists(backup)) {
                std::ifstream in(backup, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), old);
            }
        },
        [&] {
            Empty();
            std::ofstream(installed, std::ios::binary) << old;
        });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(Read(0), upgraded);
}

}  // namespace
