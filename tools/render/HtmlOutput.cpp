/*
 * Writes a styled document as one self-contained HTML page. WriteHtml first turns the style
 * entries into CSS classes, then writes each line as a number span, a fold marker span and one
 * span per style run. The style number joins the two halves: a run of style 5 has class s5 and
 * takes its look from the rule .s5 in the head. Document text passes through Printable and then
 * Escaped, and an entry's colours reach the CSS only if IsColour accepts them.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/ILexer.h"
#include "tools/render/Output.h"
#include "tools/render/TextPieces.h"

namespace {

// Going byte by byte leaves UTF-8 sequences whole, since the replaced characters are ASCII and
// never occur inside one. Input is read once, so the & of an added entity is not escaped again.
std::string Escaped(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Colours come from the file as six hexadecimal digits; anything else is left out.
bool IsColour(const std::string &colour) {
    if (colour.size() != 6)
        return false;
    for (char c : colour)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// fontStyle is a set of bits, so 5 gives both bold and underline. Without a valid colour or a set
// bit the result is empty, which still makes a valid CSS rule.
std::string Rule(const StyleEntry &entry) {
    std::string rule;
    if (IsColour(entry.foreground))
        rule += "color:#" + entry.foreground + ";";
    if (IsColour(entry.background))
        rule += "background:#" + entry.background + ";";
    if (entry.fontStyle & 1)
        rule += "font-weight:bold;";
    if (entry.fontStyle & 2)
        rule += "font-style:italic;";
    if (entry.fontStyle & 4)
        rule += "text-decoration:underline;";
    return rule;
}

// Whether a page of that background wants light text: the gutter follows it,
// as the editor's margin follows its theme.
bool IsDark(const std::string &colour) {
    if (!IsColour(colour))
        return false;
    const long value = std::strtol(colour.c_str(), nullptr, 16);
    const int red = (value >> 16) & 0xFF, green = (value >> 8) & 0xFF, blue = value & 0xFF;
    // The weights add up to 1000, which keeps the brightness in integers. 7F7F7F gives 127000 and
    // is dark; 808080 gives 128000 and is not.
    return 299 * red + 587 * green + 114 * blue < 128 * 1000;
}

}  // namespace

void WriteHtml(std::ostream &out, const MemoryDocument &document, const LanguageConfig &config,
    const std::string &title) {
    const StyleEntry *base = StyleFor(config, 0);
    // Without an entry for style 0 the page sets no colours of its own and the gutter takes its
    // light greys.
    const std::string page = base ? Rule(*base) : std::string();
    const bool dark = base && IsDark(base->background);
    const std::string gutter = dark ? "#333333" : "#E4E4E4", numbers = dark ? "#A0A0A0" : "#808080";
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << Escaped(Printable(title)) << "</title>\n<style>\n"
        << "body{margin:0;" << page << "}\n"
        // The gutter's grey runs down the whole window, as the editor's margin does.
        << "pre{margin:0;padding:10px 0;min-height:100vh;box-sizing:border-box;"
           "font:14px/1.4 \"DejaVu Sans Mono\",Consolas,monospace;tab-size:4;"
        << page << "background-image:linear-gradient(to right," << gutter << " 4.5em,transparent 4.5em)}\n"
        << ".n{display:inline-block;min-width:3.5em;padding:0 .6em 0 .4em;margin-right:.2em;text-align:right;"
           "color:" << numbers << ";background:" << gutter << ";font-weight:normal;font-style:normal;user-select:none}\n"
        << ".f{display:inline-block;width:1.1em;color:" << numbers << ";user-select:none}\n";
    std::set<int> used(document.Styles().begin(), document.Styles().end());
    for (int style : used) {
        // A style with no entry of its own gets the look of style 0; with neither, no rule is
        // written and its spans inherit from the pre.
        if (const StyleEntry *entry = StyleFor(config, style))
            out << ".s" << style << "{" << Rule(*entry) << "}\n";
    }
    out << "</style>\n</head>\n<body>\n<pre>";
    char number[16];
    for (int line = 0; line < document.LineCount(); ++line) {
        int start, end;
        LineBounds(document, line, start, end);
        // The editor keeps a line after the last line end; a page need not show it empty.
        if (line + 1 == document.LineCount() && start == end && line > 0)
            break;
        std::snprintf(number, sizeof number, "%d", line + 1);
        const bool header = (document.levels[line] & SC_FOLDLEVELHEADERFLAG) != 0;
        // The marker is U+229F in UTF-8, matching the page's charset. Other lines get an empty
        // span, whose fixed width keeps the text aligned.
        out << "<span class=\"n\">" << number << "</span><span class=\"f\">" << (header ? "\xE2\x8A\x9F" : "")
            << "</span>";
        for (const StyleRun &run : RunsOf(document, start, end)) {
            // Printable has to run first: it can add "<U+009B>", whose angle brackets Escaped must
            // still turn into entities.
            out << "<span class=\"s" << run.style << "\">"
                << Escaped(Printable(document.Text().substr(run.start, run.length))) << "</span>";
        }
        out << "\n";
    }
    out << "</pre>\n</body>\n</html>\n";
}
