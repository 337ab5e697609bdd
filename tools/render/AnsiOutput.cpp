/*
 * Prints a styled document as terminal text, line by line. WriteAnsi cuts each line into runs of
 * one style and puts before each run the escape that Escape builds from the run's entry and that
 * of style 0. Each escape starts with a reset, so no run depends on the one before.
 */
#include <cstdlib>

#include "tools/render/Output.h"
#include "tools/render/TextPieces.h"

namespace {

// Each pair must be read by strtol to its end: "FF8000" gives 255, 128, 0. On false, rgb may be
// partly filled and must not be used.
bool Channels(const std::string &colour, int rgb[3]) {
    if (colour.size() != 6)
        return false;
    for (int i = 0; i < 3; ++i) {
        char *end = nullptr;
        const std::string pair = colour.substr(i * 2, 2);
        rgb[i] = static_cast<int>(std::strtol(pair.c_str(), &end, 16));
        if (!end || *end)
            return false;
    }
    return true;
}

std::string Escape(const StyleEntry *entry, const StyleEntry *base) {
    std::string codes = "0";
    int rgb[3];
    if (!entry)
        return "\x1b[0m";
    // Text in the page's own colour takes the terminal's, which suits dark terminals too.
    if ((!base || entry->foreground != base->foreground) && Channels(entry->foreground, rgb))
        codes += ";38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
    // The page background is the terminal's own; only a style's own background is drawn.
    if ((!base || entry->background != base->background) && Channels(entry->background, rgb))
        codes += ";48;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
    if (entry->fontStyle & 1)
        codes += ";1";
    if (entry->fontStyle & 2)
        codes += ";3";
    if (entry->fontStyle & 4)
        codes += ";4";
    return "\x1b[" + codes + "m";
}

}  // namespace

void WriteAnsi(std::ostream &out, const MemoryDocument &document, const LanguageConfig &config) {
    const StyleEntry *base = StyleFor(config, 0);
    for (int line = 0; line < document.LineCount(); ++line) {
        int start, end;
        LineBounds(document, line, start, end);
        // A single empty line is still written, because line > 0 fails for it.
        if (line + 1 == document.LineCount() && start == end && line > 0)
            break;
        for (const StyleRun &run : RunsOf(document, start, end))
            out << Escape(StyleFor(config, run.style), base) << Printable(document.Text().substr(run.start, run.length));
        // Resetting before the newline keeps a background or underline from running into the next
        // line.
        out << "\x1b[0m\n";
    }
}
