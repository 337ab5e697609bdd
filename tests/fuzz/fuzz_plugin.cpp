// Drives the plug-in as a careless host might: setInfo with one host or
// another or none, notifications in any order from any sender, answers to
// the configuration-folder question that are empty, missing, unterminated or
// non-ASCII, garbage buffer IDs and language types, a reference database that
// is missing, truncated, patched or random bytes, and styling through the
// lexer (and typed characters) between them, in code pages 0 and 932. Any
// fault the sanitizers see, an exception that escapes, or a styling run that
// reports an error is a finding.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lexer/LexerColdFusion.h"
#include "platform/ILexer.h"
#include "platform/Platform.h"
#include "plugin/PluginContext.h"
#include "plugin/PluginExports.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

// Declared here so that World gets its lexer through the same export that a host calls.
BRINDLEWICK_EXPORT LexerFactoryFunction LEXER_EXPORT_CALL GetLexerFactory(unsigned int index);

namespace {

// Deals the input out as decisions. Once it is used up every Byte is 0 and every Piece empty, so
// inputs of any length are valid. The bytes belong to the fuzzer and must outlive this object.
class Choices {
public:
    Choices(const uint8_t *data, size_t size) : data(data), size(size) {}
    bool More() const { return used < size; }
    uint32_t Byte() { return used < size ? data[used++] : 0; }
    uint32_t Word() { return Byte() | (Byte() << 8) | (Byte() << 16) | (Byte() << 24); }
    // Up to the next NUL, at most limit bytes.
    std::string Piece(size_t limit) {
        // A NUL that ends the piece is consumed and dropped, while at the limit the next byte
        // stays for the next choice: with limit 3, "abcd" gives "abc" and leaves d.
        std::string piece;
        while (used < size && piece.size() < limit) {
            const char ch = static_cast<char>(data[used++]);
            if (ch == '\0')
                break;
            piece += ch;
        }
        return piece;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t used = 0;
};

// A small reference database, made once; its bytes are the base of every
// truncated or patched file.
std::string ValidDatabase(const std::string &path) {
    // A leftover file would make the CREATE TABLE statements fail, so each build starts from
    // nothing.
    std::remove(path.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(db,
            "CREATE TABLE tags(id INTEGER PRIMARY KEY, name TEXT);"
            "CREATE TABLE attributes(id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
            "CREATE TABLE tagattributes(tagid INTEGER, attributeid INTEGER);"
            "CREATE TABLE types(id INTEGER PRIMARY KEY, name TEXT);"
            "CREATE TABLE typeoptions(typeid INTEGER, optionid INTEGER);"
            "CREATE TABLE options(id INTEGER PRIMARY KEY, value TEXT);"
            "INSERT INTO tags VALUES(1,'cfinclude'),(2,'cfquery'),(3,'cfoutput');"
            "INSERT INTO attributes VALUES(1,'template',1),(2,'name',1),(3,'datasource',1),(4,'query',2);"
            "INSERT INTO tagattributes VALUES(1,1),(2,2),(2,3),(3,4);"
            "INSERT INTO types VALUES(1,'string'),(2,'boolean');"
            "INSERT INTO typeoptions VALUES(2,1),(2,2);"
            "INSERT INTO options VALUES(1,'yes'),(2,'no');",
            nullptr, nullptr, nullptr);
    }
    // Closing comes before reading, so the file is complete on disk. SQLite wants the handle
    // closed even when opening failed, and takes a null one.
    sqlite3_close(db);
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

void WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What outlives a single input: the temporary directory, the seed database, one lexer and two
// hosts. Anything an input changes here must be reset by the fuzz target, or findings would depend
// on earlier inputs.
struct World {
    World() {
        char pattern[] = "/tmp/brindlewick-fuzz-plugin-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        root = pattern;
        asciiDir = root + "/config";
        // "config-é中" in UTF-8 and UTF-16.
        wideDir = root + "/config-\xC3\xA9\xE4\xB8\xAD";
        validDatabase = ValidDatabase(root + "/seed.db3");
        // Without the shipped configuration the run goes on with a default-constructed one, as the
        // keyword sets are only a better starting point.
        try {
            shipped = LoadLanguageConfig(DefaultLanguageConfigPath());
        } catch (...) {
        }
        lexer = GetLexerFactory(0)();
        if (!lexer)
            std::abort();
    }

    // Two real folders and four awkward answers. Case 3 fills configDirSize units exactly and
    // leaves no room for a terminator.
    std::u16string Folder(int which) const {
        const std::u16string ascii(asciiDir.begin(), asciiDir.end());
        switch (which % 6) {
        case 0: return ascii;
        case 1: return std::u16string(root.begin(), root.end()) + u"/config-\u00E9\u4E2D";
        case 2: return u"";
        case 3: return std::u16string(PluginContext::configDirSize, u'a');
        // About as long as case 3, but these characters take three and two bytes in UTF-8, so the
        // converted text is about two and a half times as long as the count of units.
        case 4: return std::u16string(PluginContext::configDirSize / 2, u'\u4E2D') +
                       std::u16string(PluginContext::configDirSize / 2, u'\u00E9');
        default: return ascii + std::u16string(PluginContext::configDirSize, u'/');
        }
    }

    // Where the plug-in looks for the database of either real folder.
    std::string DatabaseFile(int which) const { return (which % 2 ? wideDir : asciiDir) + "\\Brindlewick.db3"; }

    std::string root;
    // World creates neither folder. The backslash in DatabaseFile is part of the file name on this
    // system, so both databases lie directly in root.
    std::string asciiDir;
    std::string wideDir;
    std::string validDatabase;
    LanguageConfig shipped;
    ILexer *lexer = nullptr;
    FakeHost hosts[2];
};

// Never deleted, because RemoveWorldFiles still needs root while the process exits.
World *theWorld = nullptr;

void RemoveWorldFiles() {
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw during exit.
    std::filesystem::remove_all(theWorld->root, ignored);
}

World &TheWorld() {
    if (!theWorld) {
        theWorld = new World;
        std::atexit(RemoveWorldFiles);
    }
    return *theWorld;
}

// The first byte picks the folder, the second what happens to the file: removed, cut short,
// patched, replaced by input bytes, or written intact.
void PlaceDatabase(World &world, Choices &choices) {
    const std::string file = world.DatabaseFile(static_cast<int>(choices.Byte()));
    std::string bytes = world.validDatabase;
    switch (choices.Byte() % 5) {
    case 0:
        std::remove(file.c_str());
        return;
    case 1:
        // The remainder is always below the full size, so at least one byte is lost: 10000 with a
        // file of 8192 bytes keeps 1808.
        bytes.resize(bytes.empty() ? 0 : choices.Word() % bytes.size());
        break;
    case 2:
        for (uint32_t patches = choices.Byte() % 16; patches > 0 && !bytes.empty(); --patches)
            bytes[choices.Word() % bytes.size()] = static_cast<char>(choices.Byte());
        break;
    case 3:
        bytes = choices.Piece(4096);
        break;
    default:
        break;
    }
    WriteFile(file, bytes);
}

// The low three bits choose the window and the next one the host: 19 gives host 0 (19 / 8 = 2) and
// its main view (19 % 8 = 3).
HWND Sender(World &world, uint32_t which) {
    FakeHost &host = world.hosts[which / 8 % 2];
    switch (which % 8) {
    case 0: case 1: case 2: return host.HostHandle();
    case 3: return host.MainHandle();
    case 4: return host.SecondHandle();
    case 5: return nullptr;
    default: return reinterpret_cast<HWND>(static_cast<uintptr_t>(which) << 4);  // nobody's window
    }
}

// Values below 200 give one of the four named codes; from 200 on the byte itself is the code, so
// 201 is sent as 201.
unsigned int Code(uint32_t which) {
    static const unsigned int codes[] = {NPPN_READY, NPPN_SHUTDOWN, NPPN_LANGCHANGED, SCN_CHARADDED};
    return which < 200 ? codes[which % 4] : which;
}

void Style(World &world, Choices &choices) {
    FakeHost &host = world.hosts[choices.Byte() % 2];
    const bool doubleByte = choices.Byte() % 2 != 0;
    MemoryDocument document(choices.Piece(2048), doubleByte ? 932 : 0);
    // The lead byte ranges of code page 932, set in both modes.
    document.SetLeadBytes(0x81, 0x9F);
    document.AddLeadBytes(0xE0, 0xFC);
    // From here on the host's document is the one styled and checked, so the assistant sees the
    // same text and styles.
    host.document = document;
    const int line = static_cast<int>(choices.Word() % static_cast<uint32_t>(host.document.LineCount()));
    // The document's lexer, which the assistant asks for the document.
    host.lexer = world.lexer;
    LexFromLine(*world.lexer, host.document, line);
    // An exception inside the lexer shows only as this status, so aborting is what turns it into a
    // finding.
    if (host.document.ErrorStatus() != 0)
        std::abort();
    host.caret = host.document.Length() > 0 ? static_cast<int>(choices.Word() % (host.document.Length() + 1)) : 0;
    host.currentView = static_cast<int>(choices.Byte() % 2);
    // Comes last because the assistant answers from the host's document, lexer, caret and view,
    // which must all be in place.
    host.NotifyCharAdded(static_cast<int>(choices.Byte()));
}

// n may lie beyond the last set. Such a number skips the shipped words, which have no entry for
// it, and goes to the lexer with words from the input.
void SetKeywords(World &world, Choices &choices) {
    const int n = static_cast<int>(choices.Byte() % 10);
    if (n < LanguageConfig::keywordSetCount && choices.Byte() % 2)
        world.lexer->WordListSet(n, world.shipped.keywordSets[n].c_str());
    else
        world.lexer->WordListSet(n, choices.Piece(256).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    World &world = TheWorld();
    // The lexer keeps its sets from one input to the next, so they are restored first and a
    // finding can be repeated from its input alone.
    for (int n = 0; n < LanguageConfig::keywordSetCount; ++n)
        world.lexer->WordListSet(n, world.shipped.keywordSets[n].c_str());
    Choices choices(data, size);
    // The cap bounds the time one input can take. In each step's first byte the low three bits
    // pick the action and bit 4 the host; for action 0 the top bit detaches. So 0x90 picks host 1
    // and action 0, and takes the host away.
    for (int step = 0; step < 64 && choices.More(); ++step) {
        const uint32_t what = choices.Byte();
        FakeHost &host = world.hosts[what / 16 % 2];
        switch (what % 8) {
        case 0:
            if (what & 0x80)
                setInfo(NppData{nullptr, nullptr, nullptr});
            else
                host.Attach();
            break;
        case 1: case 2: {
            const HWND sender = Sender(world, choices.Byte());
            const unsigned int code = Code(choices.Byte());
            // Half of the notifications carry the host's current buffer ID, the others an
            // arbitrary one.
            const uintptr_t id = choices.Byte() % 2 ? host.bufferId : choices.Word();
            host.NotifyFrom(sender, code, id, static_cast<int>(choices.Byte()));
            break;
        }
        case 3: {
            const uint32_t answer = choices.Byte();
            // One byte sets all three: its remainder by 6 picks the folder, bit 6 suppresses the
            // answer and bit 7 the terminator. 0x81 is 129, which gives case 3, unterminated.
            host.configDir = world.Folder(static_cast<int>(answer));
            host.answersConfigDir = (answer & 0x40) == 0;
            host.terminatesConfigDir = (answer & 0x80) == 0;
            break;
        }
        case 4:
            // Three times in four the ID is 0, 1 or 2, so the same buffers come up again in later
            // steps.
            host.bufferId = choices.Byte() % 4 ? static_cast<int>(choices.Byte() % 3) : static_cast<int>(choices.Word());
            host.languageType = choices.Byte() % 2 ? L_EXTERNAL : static_cast<int>(choices.Word());
            break;
        case 5:
            PlaceDatabase(world, choices);
            break;
        case 6:
            Style(world, choices);
            break;
        default:
            SetKeywords(world, choices);
            break;
        }
        host.ClearRecord();
    }
    // Every input starts from a plug-in that was shut down and has no host.
    for (FakeHost &host : world.hosts) {
        // Each host is attached before its own shutdown is sent, so the plug-in hears it from its
        // current host whichever one the input left in place.
        host.Attach();
        host.Notify(NPPN_SHUTDOWN);
        host.ClearRecord();
    }
    setInfo(NppData{nullptr, nullptr, nullptr});
    return 0;
}
