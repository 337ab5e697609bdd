// An upgrade unpacks a new release beside the library while the user's files
// in the configuration folder stay: the installed database is replaced only
// when its data version is older than the shipped one, and the installed
// language file takes the shipped keyword sets but keeps the user's styles.
// The versions and keyword sets here are made up, so the cases hold whatever
// the shipped data says.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/DatabaseUpgrade.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/LanguageFileUpgrade.h"
#include "reference/DataVersion.h"
#include "tests/PluginFolder.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A database holding one tag named marker, with the data version given.
void MakeDatabase(const fs::path &file, long long version, const std::string &marker) {
    // The ASSERT lines return from this helper alone, not from the calling test, which goes on
    // with whatever file is there. The marker goes into the SQL as it is, so it must hold no
    // single quote.
    sqlite3 *database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // The marker makes two databases with the same version differ in their bytes, so a byte
    // comparison can tell which file is in place.
    const std::string sql = "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
                            "INSERT INTO tags (name) VALUES ('" + marker + "');"
                            "PRAGMA user_version = " + std::to_string(version) + ";";
    // An EXPECT, not an ASSERT: after a failed statement the function must still reach the close
    // below, or the file would stay open.
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// The cases take their versions from this number: 6 is older, 8 is newer and 7 is the same.
const long long shippedVersion = 7;

// Gives each test a shipped database of version 7 and a path for the installed one. Nothing is
// made at the installed path, so a test that needs a file there must put it there before it calls
// Upgrade.
class DatabaseUpgradeTest : public ScratchFolderTest {
protected:
    DatabaseUpgradeTest() : ScratchFolderTest("brindlewick-database-upgrade") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        // A fatal failure in the base SetUp ends that function alone. Without this check the
        // databases would be made under a scratch folder that may not exist.
        if (HasFatalFailure())
            return;
        shipped = scratch / "shipped.db3";
        installed = scratch / "installed.db3";
        MakeDatabase(shipped, shippedVersion, "shipped");
    }
    bool Upgrade() { return UpgradeDatabase(Widen(shipped.string()), Widen(installed.string())); }

    fs::path shipped, installed;
};

// What the configuration folder may hold under the database's name.
struct InstalledCase {
    const char *name;
    // Puts the case's file at the path given, or nothing at all. A plain function pointer is
    // enough because the lambdas below capture nothing.
    void (*make)(const fs::path &file);
    // Serves twice: as the result Upgrade must return, and as the choice between the shipped bytes
    // and the earlier ones.
    bool replaced;
};

// GoogleTest prints a failing case through this operator; without it the case would appear as raw
// bytes.
std::ostream &operator<<(std::ostream &out, const InstalledCase &c) {
    return out << c.name;
}

// The parameter is added in a class of its own, so the TEST_F cases on DatabaseUpgradeTest run
// once each and not once for every installed file.
class InstalledDatabase : public DatabaseUpgradeTest, public ::testing::WithParamInterface<InstalledCase> {};

TEST_P(InstalledDatabase, IsReplacedOnlyWhenItsVersionIsKnownAndOlder) {
    const InstalledCase &c = GetParam();
    c.make(installed);
    // Both snapshots must come after make and before Upgrade. The list of names then holds
    // installed.db3 where the case made one, and a left-over temporary file, a journal, or a file
    // created in the Missing case would change it.
    const std::string before = ReadFile(installed);
    const std::vector<std::string> names = Names(scratch);

    EXPECT_EQ(Upgrade(), c.replaced);
    // Comparing inside EXPECT_TRUE keeps a whole binary file out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(ReadFile(installed) == (c.replaced ? ReadFile(shipped) : before)) << "the file's bytes";
    EXPECT_EQ(Names(scratch), names) << "nothing left beside it, nothing made";
}

// A version of 0 counts as known and old, and so does an empty file. A negative one counts as
// unknown: -3 is below 7, yet the file stays. The last argument turns each case's name into part
// of the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Files, InstalledDatabase,
    ::testing::Values(
        // The releases before versions were kept wrote none: 0.
        InstalledCase{"WrittenBeforeVersions", [](const fs::path &f) { MakeDatabase(f, 0, "old"); }, true},
        InstalledCase{"Older", [](const fs::path &f) { MakeDatabase(f, shippedVersion - 1, "old"); }, true},
        // What the plug-in's own open creates where the file was missing.
        InstalledCase{"EmptyFile", [](const fs::path &f) { WriteFile(f, ""); }, true},
        InstalledCase{"Same", [](const fs::path &f) { MakeDatabase(f, shippedVersion, "same"); }, false},
        InstalledCase{"Newer", [](const fs::path &f) { MakeDatabase(f, shippedVersion + 1, "users"); }, false},
        InstalledCase{"NegativeVersion", [](const fs::path &f) { MakeDatabase(f, -3, "users"); }, false},
        InstalledCase{"NotADatabase", [](const fs::path &f) { WriteFile(f, std::string(8192, 'x')); }, false},
        // A database's header with a version, and garbage where its pages should be.
        InstalledCase{"GarbledPages",
            [](const fs::path &f) {
                // Version 1 is older than 7, so going by the header alone this file would be
                // replaced. The case demands that a database whose pages cannot be read is left as
                // it is.
                MakeDatabase(f, 1, "old");
                std::string bytes = ReadFile(f);
                // An SQLite file's header takes the first 100 bytes, so the overwriting starts
                // right behind it and the stored version survives. The first garbled byte is 100 *
                // 7 = 700, which is 188 once cut to eight bits.
                for (size_t i = 100; i < bytes.size(); ++i)
                    bytes[i] = static_cast<char>(i * 7);
                WriteFile(f, bytes);
            },
            false},
        InstalledCase{"Missing", [](const fs::path &) {}, false}),
    [](const ::testing::TestParamInfo<InstalledCase> &info) { return std::string(info.param.name); });

TEST_F(DatabaseUpgradeTest, AShippedFileWithoutAVersionReplacesNothing) {
    // Version 1 would be due for replacement by a sound shipped file, so here it is the state of
    // the shipped file that must stop the upgrade.
    MakeDatabase(installed, 1, "old");
    const std::string before = ReadFile(installed);
    // An empty file is treated differently on the two sides: as the installed file it is replaced,
    // as the shipped one it replaces nothing.
    for (const std::string &bytes : {std::string("not a database"), std::string()}) {
        WriteFile(shipped, bytes);
        EXPECT_FALSE(Upgrade());
        EXPECT_TRUE(ReadFile(installed) == before);
    }
    // The third state is no shipped file at all; the installed one must outlive that too.
    fs::remove(shipped);
    EXPECT_FALSE(Upgrade());
    EXPECT_TRUE(ReadFile(installed) == before);
}

TEST_F(DatabaseUpgradeTest, AFailedReplacementLeavesTheOldFileUsable) {
    MakeDatabase(installed, 1, "old");
    const std::string before = ReadFile(installed);
    // Every name the temporary file may take is a folder.
    for (const char *name : {"installed.db3.tmp", "installed.db3.1.tmp", "installed.db3.2.tmp", "installed.db3.3.tmp"})
        fs::create_directory(scratch / name);

    // A file cannot be created where a folder has the name, so the upgrade has nowhere to write
    // the new copy. It must report failure without having touched the old file.
    EXPECT_FALSE(Upgrade());
    EXPECT_TRUE(ReadFile(installed) == before);
    // Equal bytes show that the file was not written; reading the version through SQLite shows
    // that it can still be opened.
    EXPECT_EQ(StoredDataVersion(installed.c_str()), 1);
}

TEST_F(DatabaseUpgradeTest, ALinkInTheDatabasesPlaceIsReplacedNotWrittenThrough) {
    const fs::path users = scratch / "users.db3";
    MakeDatabase(users, 1, "users");
    const std::string before = ReadFile(users);
    // Read through the link, the installed database has version 1 and is due for replacement.
    // Copying over the path would follow the link and overwrite users.db3, so the new file has to
    // take the place of the link itself.
    fs::create_symlink(users, installed);

    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(fs::is_symlink(installed));
    EXPECT_TRUE(ReadFile(installed) == ReadFile(shipped));
    EXPECT_TRUE(ReadFile(users) == before);
}

// An older database beside the hot journal of a writer stopped in the middle
// of a transaction: a new file under its name would have that journal rolled
// into it by the next writer, so it cannot be told apart from garbage and
// stays, with its journal, as it is.
TEST_F(DatabaseUpgradeTest, AnOlderDatabaseWithAHotJournalStaysAsItIs) {
    // The built database is copied first, because the transaction below writes to its file and the
    // build's own data must not change.
    const fs::path original = scratch / "original.db3";
    fs::copy_file(BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3", original);
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(original.c_str(), &writer), SQLITE_OK);
    // The version is set before BEGIN, so it is committed and belongs to the state the journal
    // would restore. A cache of one page forces changed pages out to the file in mid-transaction;
    // with a larger cache they could stay in memory, and the copies would not show a half-written
    // database.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA user_version = 1; PRAGMA cache_size = 1; BEGIN;"
                                   "UPDATE attributes SET name = upper(name);", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(fs::exists(original.string() + "-journal"));
    // Both files are copied while the transaction is still open, as a stopped writer would leave
    // them. No connection holds a lock on the copies, so SQLite takes the copied journal for a hot
    // one.
    fs::copy_file(original, installed);
    fs::copy_file(original.string() + "-journal", installed.string() + "-journal");
    // Ends the transaction on the original alone; the copies keep their half-written state.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    const std::string bytes = ReadFile(installed), journal = ReadFile(installed.string() + "-journal");

    EXPECT_FALSE(Upgrade());
    EXPECT_TRUE(ReadFile(installed) == bytes);
    EXPECT_TRUE(ReadFile(installed.string() + "-journal") == journal);
    // With the journal gone the version can be read again. It is 1, below the shipped 7, so the
    // version would have allowed the replacement.
    fs::remove(installed.string() + "-journal");
    EXPECT_EQ(StoredDataVersion(installed.c_str()), 1) << "the journal, not the file, kept it";
}

TEST(DataVersion, IsTheStoredUserVersion) {
    // -1 means that no version could be read. It must stay distinct from 0, which a readable
    // database without a version gives and which does lead to a replacement.
    EXPECT_EQ(StoredDataVersion(nullptr), -1);
    EXPECT_EQ(StoredDataVersion("/nonexistent/Brindlewick.db3"), -1);
    // A shipped version of 0 could never be newer than the 0 of the releases before versions, so
    // those files would never be replaced.
    EXPECT_GT(StoredDataVersion(BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3"), 0)
        << "the database builder writes the shipped file's version";
}

TEST(DataVersion, TheHeaderRecordsTheSameVersion) {
    const std::string shipped = ReadFile(BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3");
    // Guards the cut-short check below, which passes a length of databaseHeaderSize - 1 over these
    // bytes.
    ASSERT_GE(shipped.size(), static_cast<size_t>(databaseHeaderSize));
    EXPECT_EQ(HeaderDataVersion(shipped.data(), shipped.size()),
              StoredDataVersion(BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3"));
    EXPECT_EQ(HeaderDataVersion(shipped.data(), databaseHeaderSize - 1), -1) << "a header cut short";
    std::string other = shipped;
    // An SQLite file starts with the text "SQLite format 3" and a capital S, so changing this one
    // letter is enough to spoil the magic while the version bytes stay intact.
    other[0] = 's';
    EXPECT_EQ(HeaderDataVersion(other.data(), other.size()), -1) << "not a database's magic";
    EXPECT_EQ(HeaderDataVersion(nullptr, 0), -1);
}

// A language file as the host keeps it: the shipped language, the styles
// with their keyword classes, line ends and byte-order mark as given.
struct LanguageFile {
    // The defaults stand for an older installed file. The empty third set is left out of the text
    // altogether, while the first two are written even when empty.
    std::string keywords[3] = {"a b", "cfif cfset", ""};
    std::string cfTagColour = "800000";
    std::string cfTagWords;
    // When false, the CF TAG style is written without its keywordClass attribute.
    bool cfTagClass = true;
    bool expressionStyle = true;
    const char *lineEnd = "\n";
    bool byteOrderMark = false;

    // Each line end comes from lineEnd, so one setting gives a file that is LF or CR LF
    // throughout. The values go in unescaped, so they must hold no characters that are special in
    // XML.
    std::string Text() const {
        const std::string n = lineEnd;
        std::string text = byteOrderMark ? "\xEF\xBB\xBF" : "";
        text += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" + n + "<NotepadPlus>" + n;
        text += "    <Languages>" + n + "        <Language name=\"ColdFusion\" ext=\"cfm cfc\" commentStart=\"&lt;!---\">" + n;
        const char *classes[3] = {"instre1", "instre2", "type1"};
        for (int i = 0; i < 3; ++i) {
            if (!keywords[i].empty() || i < 2)
                text += "            <Keywords name=\"" + std::string(classes[i]) + "\">" + keywords[i] + "</Keywords>" + n;
        }
        text += "        </Language>" + n + "    </Languages>" + n + "    <LexerStyles>" + n;
        text += "        <LexerType name=\"ColdFusion\" desc=\"ColdFusion\" excluded=\"no\">" + n;
        text += "            <WordsStyle name=\"HTML TAG\" styleID=\"1\" fgColor=\"0000C0\" keywordClass=\"instre1\" />" + n;
        text += "            <WordsStyle name=\"CF TAG\" styleID=\"2\" fgColor=\"" + cfTagColour + "\" fontStyle=\"1\"" +
                (cfTagClass ? " keywordClass=\"instre2\"" : "") + ">" + cfTagWords + "</WordsStyle>" + n;
        if (expressionStyle)
            text += "            <WordsStyle name=\"EXPRESSION\" styleID=\"13\" fgColor=\"000080\" keywordClass=\"type1\" />" + n;
        text += "        </LexerType>" + n + "    </LexerStyles>" + n + "</NotepadPlus>" + n;
        return text;
    }
};

// Each set has more than the default file's: "article" and "cfnewtag" are added inside existing
// sets, and the third set is new as a whole.
LanguageFile Shipped() {
    LanguageFile file;
    file.keywords[0] = "a b article";
    file.keywords[1] = "cfif cfnewtag cfset";
    file.keywords[2] = "arraymap queryexecute";
    return file;
}

// The installed file as the host would read it back.
struct Parsed {
    // A set whose element is missing reads as "(none)", so it differs from one that is present but
    // empty.
    std::string keywords[3];
    std::string cfTagColour, cfTagWords, cfTagClass;
    bool expressionStyle = false;
};

// The text must hold a style with styleID="2"; the slicing below relies on finding it. It must
// also be one byte per character, so a UTF-16 file has to be narrowed first.
Parsed Parse(const std::string &text) {
    // Plain searches: the upgrade's own reader would only agree with itself.
    Parsed parsed;
    // Cuts the value out from behind name=" up to the next quote. For fgColor="123456" the key is
    // nine characters long, and the six that follow it are returned.
    auto attribute = [&](const std::string &element, const char *name) {
        const std::string key = std::string(name) + "=\"";
        const size_t at = element.find(key);
        return at == std::string::npos ? std::string("(none)")
                                       : element.substr(at + key.size(), element.find('"', at + key.size()) - at - key.size());
    };
    const char *classes[3] = {"instre1", "instre2", "type1"};
    for (int i = 0; i < 3; ++i) {
        const std::string open = "<Keywords name=\"" + std::string(classes[i]) + "\">";
        const size_t at = text.find(open);
        if (at == std::string::npos) {
            parsed.keywords[i] = "(none)";
            continue;
        }
        const size_t start = at + open.size();
        parsed.keywords[i] = text.substr(start, text.find("</Keywords>", start) - start);
    }
    const size_t style = text.find("styleID=\"2\"");
    // From the styleID the search goes back to the opening bracket and forward to the closing one,
    // so the slice is the whole start tag whatever the order of its attributes. This needs
    // attribute values without angle brackets.
    const size_t styleStart = text.rfind('<', style);
    const size_t styleEnd = text.find('>', style);
    const std::string element = text.substr(styleStart, styleEnd - styleStart + 1);
    parsed.cfTagColour = attribute(element, "fgColor");
    parsed.cfTagClass = attribute(element, "keywordClass");
    // A tag ending in "/>" has no content, and the words stay empty. Otherwise they run up to the
    // closing WordsStyle tag.
    if (element.back() == '>' && element[element.size() - 2] != '/')
        parsed.cfTagWords = text.substr(styleEnd + 1, text.find("</WordsStyle>", styleEnd) - styleEnd - 1);
    parsed.expressionStyle = text.find("styleID=\"13\"") != std::string::npos;
    return parsed;
}

TEST(UpgradedLanguageText, BringsTheShippedSetsAndKeepsTheUsersStyles) {
    LanguageFile installed;
    installed.cfTagColour = "123456";
    installed.cfTagWords = "myowntag";
    LanguageFile shipped = Shipped();
    // The shipped colour differs from the user's and from the default, so an upgrade that took it
    // over would show.
    shipped.cfTagColour = "ABCDEF";
    std::string upgraded;
    ASSERT_TRUE(UpgradedLanguageText(installed.Text(), shipped.Text(), upgraded));

    const Parsed parsed = Parse(upgraded);
    EXPECT_EQ(parsed.keywords[0], "a b article");
    EXPECT_EQ(parsed.keywords[1], "cfif cfnewtag cfset");
    EXPECT_EQ(parsed.keywords[2], "arraymap queryexecute") << "a set the installed file lacks is added";
    EXPECT_EQ(parsed.cfTagColour, "123456") << "the user's colour";
    EXPECT_EQ(parsed.cfTagWords, "myowntag") << "the user's own words in front of the set";
    EXPECT_EQ(parsed.cfTagClass, "instre2");
    // These attributes are not among the parsed fields; the search shows that the rest of the
    // installed elements survives as well.
    EXPECT_NE(upgraded.find("fontStyle=\"1\""), std::string::npos);
    EXPECT_NE(upgraded.find("ext=\"cfm cfc\""), std::string::npos);

    std::string again;
    // False is also the answer when there is nothing to change. Without it each start would
    // rewrite the file.
    EXPECT_FALSE(UpgradedLanguageText(upgraded, shipped.Text(), again)) << "an upgraded file needs nothing more";
}

TEST(UpgradedLanguageText, BringsAStylesKeywordClassAndAMissingStyle) {
    // The installed file starts with the shipped keyword sets, so the upgrade can be called for by
    // nothing but the missing class and the missing style.
    LanguageFile installed = Shipped();
    installed.cfTagClass = false;
    installed.expressionStyle = false;
    installed.cfTagColour = "123456";
    std::string upgraded;
    ASSERT_TRUE(UpgradedLanguageText(installed.Text(), Shipped().Text(), upgraded));
    const Parsed parsed = Parse(upgraded);
    EXPECT_EQ(parsed.cfTagClass, "instre2") << "the host sends a set only for a style naming its class";
    EXPECT_EQ(parsed.cfTagColour, "123456");
    EXPECT_TRUE(parsed.expressionStyle);
}

TEST(UpgradedLanguageText, KeepsLineEndsAndByteOrderMark) {
    for (const char *lineEnd : {"\n", "\r\n"}) {
        for (const bool mark : {false, true}) {
            SCOPED_TRACE(std::string(mark ? "with" : "without") + " a byte-order mark, line end " +
                         (lineEnd[0] == '\r' ? "CR LF" : "LF"));
            LanguageFile installed;
            installed.lineEnd = lineEnd;
            installed.byteOrderMark = mark;
            std::string upgraded;
            ASSERT_TRUE(UpgradedLanguageText(installed.Text(), Shipped().Text(), upgraded));
            // compare gives 0 when the text starts with the three bytes of the mark, so the mark
            // must be there exactly when the installed file had it.
            EXPECT_EQ(upgraded.compare(0, 3, "\xEF\xBB\xBF") == 0, mark);
            // lf counts every line feed and lineEnds those with a carriage return in front, so a
            // file with mixed line ends gives two different non-zero numbers.
            size_t lineEnds = 0, lf = 0;
            for (size_t i = 0; i < upgraded.size(); ++i) {
                if (upgraded[i] == '\n') {
                    ++lf;
                    if (i > 0 && upgraded[i - 1] == '\r')
                        ++lineEnds;
                }
            }
            const std::string text = installed.Text();
            // The installed text lacks the third set and the upgrade adds it, yet the number of
            // lines must stay the same: the added element brings no line end of its own.
            EXPECT_EQ(lf, static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
            // The shipped text always has plain LF here, so in the CR LF case a piece copied with
            // its line end would be caught.
            EXPECT_EQ(lineEnds, lineEnd[0] == '\r' ? lf : 0) << upgraded;
            EXPECT_EQ(upgraded.back(), '\n');
            EXPECT_EQ(Parse(upgraded).keywords[1], "cfif cfnewtag cfset");
        }
    }
}

TEST(UpgradedLanguageText, KeepsAWideFilesEncoding) {
    auto toUtf16 = [](const std::string &ascii) {
        // FF FE is the mark of little-endian UTF-16. Each character then becomes its own byte
        // followed by a zero, which is right for ASCII alone.
        std::string wide = "\xFF\xFE";
        for (const char c : ascii) {
            wide += c;
            wide += '\0';
        }
        return wide;
    };
    LanguageFile installed;
    std::string text = installed.Text();
    // The XML declaration has to name the encoding the bytes really have. The shipped text stays
    // UTF-8, so the upgrade must bring two encodings together.
    text.replace(text.find("UTF-8"), 5, "UTF-16");
    std::string upgraded;
    ASSERT_TRUE(UpgradedLanguageText(toUtf16(text), Shipped().Text(), upgraded));
    ASSERT_GE(upgraded.size(), 4u);
    // The length is given because the literal holds a zero byte, at which a string made from the
    // bare pointer would end. The four bytes are the mark and the first "<" in two bytes.
    EXPECT_EQ(upgraded.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    std::string narrow;
    // Starts behind the mark and takes the low byte of each pair, which undoes toUtf16 for ASCII
    // text.
    for (size_t i = 2; i + 1 < upgraded.size(); i += 2)
        narrow += upgraded[i];
    EXPECT_EQ(Parse(narrow).keywords[1], "cfif cfnewtag cfset");
}

TEST(UpgradedLanguageText, TouchesNothingItCannotReadAsTheLanguage) {
    const std::string shipped = Shipped().Text();
    // A known value in the output shows that a call returning false leaves it alone, so a caller
    // never gets half a result.
    std::string upgraded = "untouched";
    std::string cutOff = LanguageFile().Text();
    // Half of the text ends before the closing tags, as a file cut short while it was written
    // would.
    cutOff.resize(cutOff.size() / 2);
    std::string otherLanguage = LanguageFile().Text();
    // The 17 characters are name="ColdFusion" with its quotes. The first match is in the Language
    // element; the LexerType further down keeps its name, so the right styles alone do not make
    // the file count as the language's.
    otherLanguage.replace(otherLanguage.find("name=\"ColdFusion\""), 17, "name=\"Other\"");
    // The last entry differs from the others: it can be read, but it already equals the shipped
    // text.
    for (const std::string &installed : {cutOff, std::string("the user's own styles"), std::string(),
             std::string("<NotepadPlus></NotepadPlus>"), otherLanguage, Shipped().Text()}) {
        EXPECT_FALSE(UpgradedLanguageText(installed, shipped, upgraded)) << installed;
        EXPECT_EQ(upgraded, "untouched");
    }
    // The roles are turned round: a good installed file with a shipped one that cannot be parsed.
    EXPECT_FALSE(UpgradedLanguageText(LanguageFile().Text(), "<NotepadPlus>", upgraded));
    EXPECT_EQ(upgraded, "untouched");
}

class LanguageFileUpdate : public ScratchFolderTest {
protected:
    LanguageFileUpdate() : ScratchFolderTest("brindlewick-language-upgrade") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        shipped = scratch / "shipped.xml";
        installed = scratch / "Brindlewick.xml";
        backup = scratch / "Brindlewick.xml.bak";
        WriteFile(shipped, Shipped().Text());
        LanguageFile users;
        users.cfTagColour = "123456";
        users.cfTagWords = "myowntag";
        // Kept in memory as the measure for both the backup and the untouched file, since the file
        // itself may change during a test.
        before = users.Text();
        WriteFile(installed, before);
    }
    // Gives true when the installed file was changed, and false both when nothing was needed and
    // when the change could not be made.
    bool Update() { return UpdateLanguageFile(Widen(shipped.string()), Widen(installed.string())); }

    fs::path shipped, installed, backup;
    std::string before;
};

TEST_F(LanguageFileUpdate, KeepsABackupOfTheFileBeforeTheFirstChange) {
    ASSERT_TRUE(Update());
    EXPECT_EQ(ReadFile(backup), before);
    EXPECT_EQ(Parse(ReadFile(installed)).keywords[1], "cfif cfnewtag cfset");
    EXPECT_EQ(Parse(ReadFile(installed)).cfTagColour, "123456");
    EXPECT_EQ(Names(scratch), (std::vector<std::string>{"Brindlewick.xml", "Brindlewick.xml.bak", "shipped.xml"}));

    // The next release: the backup still holds the user's file from before the first change.
    LanguageFile next = Shipped();
    next.keywords[0] += " dialog";
    WriteFile(shipped, next.Text());
    ASSERT_TRUE(Update());
    EXPECT_EQ(ReadFile(backup), before);
    EXPECT_EQ(Parse(ReadFile(installed)).keywords[0], "a b article dialog");
}

TEST_F(LanguageFileUpdate, ABackupAlreadyThereIsKept) {
    // A backup from earlier neither is overwritten nor stops the update.
    WriteFile(backup, "an older backup");
    ASSERT_TRUE(Update());
    EXPECT_EQ(ReadFile(backup), "an older backup");
    EXPECT_EQ(Parse(ReadFile(installed)).keywords[1], "cfif cfnewtag cfset");
}

TEST_F(LanguageFileUpdate, WithoutRoomForABackupNothingChanges) {
    // A folder has the backup's name. Its mere existence must not pass for a backup already made,
    // or the user's file would be changed with no copy kept.
    fs::create_directory(backup);
    EXPECT_FALSE(Update());
    EXPECT_EQ(ReadFile(installed), before);
}

TEST_F(LanguageFileUpdate, AFileThatNeedsNothingOrCannotBeParsedIsNotTouched) {
    for (const std::string &text : {Shipped().Text(), std::string("<NotepadPlus><Languages>"), std::string("\x01\x02")}) {
        WriteFile(installed, text);
        // The time of the last write catches a rewrite with identical bytes, which comparing the
        // contents would miss.
        const auto written = fs::last_write_time(installed);
        EXPECT_FALSE(Update());
        EXPECT_EQ(ReadFile(installed), text);
        EXPECT_EQ(fs::last_write_time(installed), written);
        EXPECT_FALSE(fs::exists(backup)) << "no backup without a change";
    }
    fs::remove(installed);
    EXPECT_FALSE(Update());
    EXPECT_FALSE(fs::exists(installed)) << "a missing file is the first-run copy's";
}

TEST_F(LanguageFileUpdate, AFailedWriteLeavesTheFileAsItWas) {
    for (const char *name : {"Brindlewick.xml.tmp", "Brindlewick.xml.1.tmp", "Brindlewick.xml.2.tmp", "Brindlewick.xml.3.tmp"})
        fs::create_directory(scratch / name);
    // The backup's name is free here, so it is the writing of the new text that fails. The old
    // file must not have been opened for writing or removed by then.
    EXPECT_FALSE(Update());
    EXPECT_EQ(ReadFile(installed), before);
}

// setInfo as the editor calls it after an upgrade: the new release beside the
// library, the user's files of the old one in the configuration folder.
class SetInfoUpgrade : public ScratchFolderTest {
protected:
    SetInfoUpgrade() : ScratchFolderTest("brindlewick-setinfo-upgrade") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        plugin = scratch / "plugin";
        config = scratch / "config";
        fs::create_directories(plugin);
        fs::create_directories(config);
        // The module has to come from the scratch plugin folder, because the shipped files are
        // looked for beside the library.
        library.reset(new PluginFolder(plugin.string()));
        ASSERT_NE(library->Module(), nullptr) << library->Error();
        // libraryModule is shared by the whole test program, so its value is kept here and put
        // back in TearDown for the tests that follow.
        savedModule = libraryModule;
        libraryModule = library->Module();
        // Must be set before Attach, which is when the configuration folder is needed.
        host.configDir = Widen(config.string());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the global stops pointing
        // at the module while library still holds it.
        libraryModule = savedModule;
        ScratchFolderTest::TearDown();
    }

    fs::path plugin, config;
    std::unique_ptr<PluginFolder> library;
    HMODULE savedModule = nullptr;
    FakeHost host;
};

TEST_F(SetInfoUpgrade, BringsTheNewDataBeforeItReturns) {
    MakeDatabase(plugin / "Brindlewick.db3", shippedVersion, "shipped");
    WriteFile(plugin / "Brindlewick.xml", Shipped().Text());
    MakeDatabase(config / "Brindlewick.db3", 0, "old");
    LanguageFile users;
    users.cfTagColour = "123456";
    WriteFile(config / "Brindlewick.xml", users.Text());

    // The files are checked straight after the call, with no waiting, so the upgrade must be
    // finished by the time setInfo returns.
    host.Attach();
    EXPECT_TRUE(ReadFile(config / "Brindlewick.db3") == ReadFile(plugin / "Brindlewick.db3"));
    const Parsed parsed = Parse(ReadFile(config / "Brindlewick.xml"));
    EXPECT_EQ(parsed.keywords[2], "arraymap queryexecute");
    EXPECT_EQ(parsed.cfTagColour, "123456");
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml.bak"), users.Text());

    // The next start finds everything up to date and changes nothing.
    const auto written = fs::last_write_time(config / "Brindlewick.xml");
    // Content and write time are both taken before the second start: the first shows a change, the
    // second a needless rewrite.
    const std::string upgraded = ReadFile(config / "Brindlewick.xml");
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), upgraded);
    EXPECT_EQ(fs::last_write_time(config / "Brindlewick.xml"), written);
}

}  // namespace
