// The menu's tag features against a plain model of them, in code pages 0,
// 932, 936, 949, 950 and UTF-8: the input picks a page of nested tags
// between runs of text full of the code page's characters (double-byte
// characters whose second byte is a letter above all), then a tag to put
// the caret in, and a place to type an opening tag at.
//   matching   the caret in a tag's name marks that name and its partner's,
//              the partner known from how the page was built;
//   closing    a typed opening tag with content gets "</name>" after the
//              caret (a void or self-closed one nothing), the caret between;
//   undo       one undo takes back the closing tag only, a second the tag
//              typed, and the page is as before.
// Any other result is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assist/AssistSettings.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/PluginObjects.h"
#include "tests/fuzz/FuzzChoices.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LanguageConfig.h"

namespace {


struct CodePage {
    int number;
    // Lead bytes, and the ranges a second byte may come from.
    unsigned char leadFirst, leadLast, otherLeadFirst, otherLeadLast;
    unsigned char trail[3][2];
};

const CodePage codePages[] = {
    {0, 1, 0, 1, 0, {{0, 0}, {0, 0}, {0, 0}}},
    {932, 0x81, 0x9F, 0xE0, 0xFC, {{0x40, 0x7E}, {0x80, 0xFC}, {0x80, 0xFC}}},
    {936, 0x81, 0xFE, 1, 0, {{0x40, 0x7E}, {0x80, 0xFE}, {0x80, 0xFE}}},
    {949, 0x81, 0xFE, 1, 0, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
    {950, 0x81, 0xFE, 1, 0, {{0x40, 0x7E}, {0xA1, 0xFE}, {0xA1, 0xFE}}},
    {65001, 1, 0, 1, 0, {{0, 0}, {0, 0}, {0, 0}}},
};

unsigned char InRange(FuzzChoices &choices, unsigned char first, unsigned char last) {
    return static_cast<unsigned char>(first + choices.Below(static_cast<uint32_t>(last - first + 1)));
}

// One character of text: ASCII (no "<", ">", "#", quotes, which would make
// tags, expressions or strings), or one of the code page's own.
std::string Character(FuzzChoices &choices, const CodePage &page) {
    const uint32_t kind = choices.Below(4);
    if (kind == 0) {
        static const char ascii[] = "abcdivpsanfol0123 \n\t.,;:!?()[]{}/\\|=+-*_~@";
        return std::string(1, ascii[choices.Below(sizeof ascii - 1)]);
    }
    if (page.number == 0)
        return std::string(1, static_cast<char>(InRange(choices, 0x80, 0xFF)));
    if (page.number == 65001) {
        static const char *const letters[] = {"\xC3\xA9", "\xE3\x83\x9E", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                                              "\xD0\x96", "\xEF\xBC\x9C", "\xEF\xBC\x9E"};
        return letters[choices.Below(sizeof letters / sizeof letters[0])];
    }
    const bool otherLead = page.otherLeadFirst <= page.otherLeadLast && (choices.Byte() & 1);
    const unsigned char lead = otherLead ? InRange(choices, page.otherLeadFirst, page.otherLeadLast)
                                         : InRange(choices, page.leadFirst, page.leadLast);
    // Second bytes that are letters, "[", "\" or "|" most of the time.
    const auto &range = page.trail[kind == 1 ? 0 : choices.Below(3)];
    return std::string(1, static_cast<char>(lead)) + static_cast<char>(InRange(choices, range[0], range[1]));
}

const char *const enclosing[] = {"div", "p", "span", "td", "b", "ul", "li", "table", "cfoutput", "cfloop",
                                 "DIV", "Span", "cfOutput"};
const char *const empty[] = {"br", "img", "input", "hr", "cfset x = 1", "cfinclude template=\"a.cfm\"", "div/"};

struct Tag {
    int nameStart, nameEnd;              // of the opening tag's name
    int partnerStart, partnerEnd;        // of the closing tag's name
};

class Page {
public:
    Page(FuzzChoices &choices, const CodePage &page) : choices(choices), page(page) {}

    void Build(int depth) {
        for (uint32_t n = choices.Below(5); n > 0; --n) {
            const uint32_t kind = choices.Below(4);
            if (kind == 0 && depth < 5) {
                Element(depth);
            } else if (kind == 1) {
                text += std::string("<") + empty[choices.Below(sizeof empty / sizeof empty[0])] + ">";
            } else {
                Text();
            }
        }
    }

    std::string text;
    std::vector<Tag> tags;
    // Where an opening tag may be typed: between characters of text.
    std::vector<int> places{0};

private:
    void Text() {
        for (uint32_t n = choices.Below(12); n > 0; --n) {
            text += Character(choices, page);
            places.push_back(static_cast<int>(text.size()));
        }
    }

    void Element(int depth) {
        const std::string name = enclosing[choices.Below(sizeof enclosing / sizeof enclosing[0])];
        Tag tag;
        text += "<";
        tag.nameStart = static_cast<int>(text.size());
        text += name;
        tag.nameEnd = static_cast<int>(text.size());
        if (choices.Byte() & 1)
            text += " class=\"a b\"";
        text += ">";
        const size_t index = tags.size();
        tags.push_back(tag);
        Build(depth + 1);
        text += "</";
        tags[index].partnerStart = static_cast<int>(text.size());
        // The closing tag in any case: tag names are matched without it.
        std::string closing = name;
        if (choices.Byte() & 1)
            for (char &c : closing)
                c = static_cast<char>(c ^ 0x20);
        text += closing;
        tags[index].partnerEnd = static_cast<int>(text.size());
        text += ">";
        places.push_back(static_cast<int>(text.size()));
    }

    FuzzChoices &choices;
    const CodePage &page;
};

void Fail(const char *what, const std::string &expected, const std::string &found, int codePage) {
    std::fprintf(stderr, "code page %d: %s\n  expected: %s\n  found:    %s\n", codePage, what, expected.c_str(),
        found.c_str());
    std::abort();
}

std::string Ranges(int a, int b, int c, int d) {
    return std::to_string(a) + "-" + std::to_string(b) + " " + std::to_string(c) + "-" + std::to_string(d);
}

struct Session {
    Session() {
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        lexer = LexerColdFusion::LexerFactory();
        for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
            lexer->WordListSet(set, config.keywordSets[set].c_str());
        host.lexer = lexer;
        host.Attach();
        thePlugin.assist.tagMarks.UseIndicator(host.allocatedIndicator);
    }
    ILexer *lexer = nullptr;
    FakeHost host;
};

void Open(FakeHost &host, const std::string &text, const CodePage &page) {
    // Nothing marked by an earlier input stays.
    SendMessageW(host.MainHandle(), SCI_SETINDICATORCURRENT, static_cast<WPARAM>(host.allocatedIndicator), 0);
    SendMessageW(host.MainHandle(), SCI_INDICATORCLEARRANGE, 0, host.document.Length());
    host.document.SetText(text);
    host.document.SetCodePage(page.number);
    host.document.SetLeadBytes(page.leadFirst, page.leadLast);
    host.document.AddLeadBytes(page.otherLeadFirst, page.otherLeadLast);
    host.StyleDocument();
    host.caret = 0;
    host.autoCompletionActive = false;
    host.autoCompletionEntries.clear();
    host.undoSteps.clear();
    host.undoGroupDepth = 0;
    host.HideCallTip();
    thePlugin.pendingTagOpen->position = 0;
    thePlugin.pendingTagOpen->text = "";
    thePlugin.shownList.Forget();
    thePlugin.assist.tagMarks.Forget();
    host.ClearRecord();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Session session;
    FakeHost &host = session.host;
    FuzzChoices choices(data, size);
    const CodePage &page = codePages[choices.Below(sizeof codePages / sizeof codePages[0])];
    Page built(choices, page);
    built.Build(0);
    const std::string original = built.text;
    thePlugin.assist.settings = AssistSettings();
    thePlugin.assist.settings.closeTags = true;

    // Matching: the caret anywhere in an opening or closing tag's name.
    Open(host, original, page);
    if (!built.tags.empty()) {
        const Tag &tag = built.tags[choices.Below(static_cast<uint32_t>(built.tags.size()))];
        const bool inClosing = choices.Byte() & 1;
        const int from = inClosing ? tag.partnerStart : tag.nameStart;
        const int to = inClosing ? tag.partnerEnd : tag.nameEnd;
        host.MoveCaret(from + static_cast<int>(choices.Below(static_cast<uint32_t>(to - from + 1))));
        const std::string expected = Ranges(tag.nameStart, tag.nameEnd, tag.partnerStart, tag.partnerEnd);
        const std::string found = host.IndicatorRanges(host.allocatedIndicator);
        if (found != expected)
            Fail(("marks with the caret at " + std::to_string(host.caret) + " in " + original).c_str(), expected,
                found, page.number);
    }

    // Closing: an opening tag typed between characters of text.
    Open(host, original, page);
    const int at = built.places[choices.Below(static_cast<uint32_t>(built.places.size()))];
    const bool encloses = choices.Byte() & 1;
    const std::string name = encloses ? enclosing[choices.Below(sizeof enclosing / sizeof enclosing[0])]
                                      : empty[choices.Below(sizeof empty / sizeof empty[0])];
    const std::string typed = "<" + name + ">";
    host.caret = at;
    host.Type(typed);
    const std::string before = original.substr(0, static_cast<size_t>(at)) + typed;
    const std::string after = original.substr(static_cast<size_t>(at));
    const std::string closed = before + (encloses ? "</" + name + ">" : "") + after;
    if (host.document.Text() != closed)
        Fail(("typing " + typed + " at " + std::to_string(at)).c_str(), closed, host.document.Text(), page.number);
    if (host.caret != static_cast<int>(before.size()))
        Fail("the caret after the typed tag", std::to_string(before.size()), std::to_string(host.caret), page.number);
    if (encloses) {
        // Both names marked with the caret in the typed one.
        host.MoveCaret(at + 1);
        const int closingName = static_cast<int>(before.size()) + 2;
        const std::string expected = Ranges(at + 1, at + 1 + static_cast<int>(name.size()), closingName,
            closingName + static_cast<int>(name.size()));
        if (host.IndicatorRanges(host.allocatedIndicator) != expected)
            Fail(("marks of the typed " + typed).c_str(), expected, host.IndicatorRanges(host.allocatedIndicator),
                page.number);
        host.Undo();
        if (host.document.Text() != before + after)
            Fail("one undo after the closing tag", before + after, host.document.Text(), page.number);
    }
    host.Undo();
    if (host.document.Text() != original)
        Fail("undo of the typed tag", original, host.document.Text(), page.number);
    return 0;
}
