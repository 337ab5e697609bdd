#include <cctype>
#include <cstdio>
#include <set>

#include "platform/ILexer.h"
#include "tools/render/Output.h"
#include "tools/render/TextPieces.h"

namespace {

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

}  // namespace

void WriteHtml(std::ostream &out, const MemoryDocument &document, const LanguageConfig &config,
    const std::string &title) {
    const StyleEntry *base = StyleFor(config, 0);
    const std::string page = base ? Rule(*base) : std::string();
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << Escaped(Printable(title)) << "</title>\n<style>\n"
        << "body{margin:0;" << page << "}\n"
        // The gutter's grey runs down the whole window, as the editor's margin does.
        << "pre{margin:0;padding:10px 0;min-height:100vh;box-sizing:border-box;"
           "font:14px/1.4 \"DejaVu Sans Mono\",Consolas,monospace;tab-size:4;"
        << page << "background-image:linear-gradient(to right,#E4E4E4 4.5em,transparent 4.5em)}\n"
        << ".n{display:inline-block;min-width:3.5em;padding:0 .6em 0 .4em;margin-right:.2em;text-align:right;"
           "color:#808080;background:#E4E4E4;font-weight:normal;font-style:normal;user-select:none}\n"
        << ".f{display:inline-block;width:1.1em;color:#808080;user-select:none}\n";
    std::set<int> used(document.Styles().begin(), document.Styles().end());
    for (int style : used) {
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
        out << "<span class=\"n\">" << number << "</span><span class=\"f\">" << (header ? "\xE2\x8A\x9F" : "")
            << "</span>";
        for (const StyleRun &run : RunsOf(document, start, end)) {
            out << "<span class=\"s" << run.style << "\">"
                << Escaped(Printable(document.Text().substr(run.start, run.length))) << "</span>";
        }
        out << "\n";
    }
    out << "</pre>\n</body>\n</html>\n";
}
