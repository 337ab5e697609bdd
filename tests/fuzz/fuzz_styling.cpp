// Styles arbitrary documents with arbitrary keyword sets, start lines, initial
// styles and stored line states and fold levels, in both modes, with script
// components recognised or not, in a single-byte and in a double-byte code
// page (932). Any fault the
// sanitizers see, and any exception that reaches the document's error status
// (the test document throws on writes outside itself), is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/support/MemoryDocument.h"

namespace {

// Turns the head of the input into the run's choices; the rest is the text.
class Choices {
public:
    Choices(const uint8_t *data, size_t size) : data(data), size(size) {}
    uint32_t Byte() { return used < size ? data[used++] : 0; }
    uint32_t Word() { return Byte() | (Byte() << 8) | (Byte() << 16) | (Byte() << 24); }
    std::string Rest() { return std::string(reinterpret_cast<const char *>(data + used), size - used); }
    // A piece of the text up to the first NUL, taken as a keyword set.
    std::string Piece(std::string &text) {
        const size_t end = text.find('\0');
        std::string piece = text.substr(0, end);
        text = end == std::string::npos ? std::string() : text.substr(end + 1);
        return piece;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t used = 0;
};

// The words that open regions and expression tags, so that random text
// reaches every branch of the walk.
const char *const baseWords[] = {
    "div p a script style",                             // HTML tag names
    "cfquery cfscript cfoutput cfset cfif cfelseif cfloop cfinclude",  // ColdFusion tag names
    "var if else function return and or",               // cfscript keywords
    "", "",
    "function var if",                                 // script keywords
    "select from where and",                           // query keywords
    "color background-color margin",                   // style sheet keywords
    "",
};

ILexer &Lexer() {
    static ILexer *lexer = LexerColdFusion::LexerFactory();
    return *lexer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Choices choices(data, size);
    const uint32_t initStyle = choices.Byte();
    const uint32_t scanStyle = choices.Byte();
    const uint32_t lineChoice = choices.Word();
    const uint32_t lengthChoice = choices.Word();
    uint32_t seed = choices.Word() | 1u;
    // The seed's top bit is otherwise only a line state's; seeds without it keep the default.
    const bool scriptComponents = (seed & 0x80000000u) == 0;
    // Half the inputs are read as code page 932, whose lead bytes may stand
    // before a line end or at the end of the text.
    const bool doubleByte = (seed & 2u) != 0;
    std::string text = choices.Rest();

    ILexer &lexer = Lexer();
    lexer.PropertySet("lexer.coldfusion.script.components", scriptComponents ? "1" : "0");
    for (int n = 0; n < LanguageData::keywordSetCount; ++n) {
        const std::string words = std::string(baseWords[n]) + " " + (n % 2 ? choices.Piece(text) : "");
        lexer.WordListSet(n, words.c_str());
    }

    MemoryDocument document(text, doubleByte ? 932 : 0);
    document.SetLeadBytes(0x81, 0x9F);
    document.AddLeadBytes(0xE0, 0xFC);
    // Either document layout: the first interface's, or Scintilla 4 and 5's.
    document.SetVersion(lineChoice & 0x80000000u ? dvRelease4 : dvOriginal);
    for (int line = 0; line < document.LineCount(); ++line) {
        seed = seed * 1664525u + 1013904223u;
        document.lineStates[line] = static_cast<int>(seed);
        document.levels[line] = static_cast<int>(seed >> 16) & 0x3FFF;
    }

    const int line = static_cast<int>(lineChoice % static_cast<uint32_t>(document.LineCount()));
    const int start = document.LineStart(line);
    lexer.Lex(static_cast<unsigned int>(start), document.Length() - start, static_cast<int>(initStyle), document.Interface());
    if (document.ErrorStatus() != 0)
        std::abort();

    // The assistant scans from a line start to the caret, anywhere on the line or beyond.
    const int remaining = document.Length() - start;
    const int length = remaining > 0 ? static_cast<int>(lengthChoice % static_cast<uint32_t>(remaining + 1)) : 0;
    LexAccessor accessor(document.Interface());
    ScanState scan;
    ScanMarkup(scan, static_cast<unsigned int>(start), length, static_cast<int>(scanStyle), accessor, false,
               scriptComponents);
    return 0;
}
