/*
 * Turns styled documents and scan states into text rows, writes them to a file, and later reports
 * the first row that differs from such a file. Begin opens a part, and the rows AddStyled and
 * AddScan append belong to it until the next Begin. Row order carries the meaning: CompareWith
 * pairs rows by index, and Describe finds the part by the same index. Describe also parses styled
 * rows back into fields, so the row format and its parser have to change together.
 */
#include "tests/support/ResultRecord.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/StyleLetters.h"

namespace {

// Styles without a letter of their own (an odd initial style may leave one)
// still get one character each, so that a row keeps one per byte.
char StyleCharacter(unsigned char style) {
    const char letter = StyleLetter(style);
    if (letter != '?')
        return letter;
    // Style 3 gives '3' and style 11 gives '$'. No character here is also a letter of StyleLetter,
    // so two styles below 33 never look alike in a row; from 33 up they share '?'.
    static const char others[] = "0123456789!$%&()*+,/:;<>@[]^_{}~|";
    return style < sizeof others - 1 ? others[style] : '?';
}

std::string Hex(int value, int digits) {
    char text[16];
    // The digits are a minimum: 0x400 with 4 digits gives 0x0400, and a larger value keeps all its
    // digits. The cast prints a negative value as its bit pattern.
    std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned int>(value));
    return text;
}

// Bytes as a reader can see them: controls and bytes from 128 up escaped.
std::string Visible(const std::string &text) {
    std::string shown;
    for (const char c : text) {
        // Where char is signed, a byte from 128 up would be negative without the cast and print as
        // more than two hex digits.
        const unsigned char value = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (value < 0x20 || value >= 0x7F || c == '\\') {
            // The backslash is escaped too, as \x5C, so that a backslash followed by n in the text
            // cannot be taken for a line feed.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", value);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// A styled row: "L<line> level=<hex> state=<hex> <one character per byte>".
struct StyledRow {
    int line = -1;
    std::string level;
    std::string state;
    std::string styles;
};

bool ParseStyled(const std::string &row, StyledRow &parsed) {
    if (row.empty() || row[0] != 'L')
        return false;
    std::istringstream in(row.substr(1));
    std::string level;
    std::string state;
    if (!(in >> parsed.line >> level >> state))
        return false;
    if (level.rfind("level=", 0) != 0 || state.rfind("state=", 0) != 0)
        return false;
    parsed.level = level.substr(6);
    parsed.state = state.substr(6);
    const size_t stylesAt = row.find(' ', row.find("state="));
    parsed.styles = stylesAt == std::string::npos ? std::string() : row.substr(stylesAt + 1);
    return true;
}

}  // namespace

void ResultRecord::Begin(const std::string &label, const std::string &text) {
    // firstRow is taken before the label row is added, so it is the index of that label row. The
    // text must be the one the following rows were styled from, because Describe looks up
    // positions in it.
    parts.push_back(Part{label, text, rows.size()});
    rows.push_back("= " + label);
}

void ResultRecord::AddStyled(const MemoryDocument &document) {
    const std::vector<unsigned char> &styles = document.Styles();
    for (int line = 0; line < document.LineCount(); ++line) {
        std::string row = "L" + std::to_string(line) + " level=" + Hex(document.levels[line], 4) +
                          " state=" + Hex(document.lineStates[line], 8) + " ";
        // The last line has no next start and ends at the document's length. Line-end bytes keep
        // their character in the row, so a column is a byte offset from the line's start.
        const int end = line + 1 < document.LineCount() ? document.LineStart(line + 1) : document.Length();
        for (int position = document.LineStart(line); position < end; ++position)
            row += StyleCharacter(styles[position]);
        rows.push_back(row);
    }
}

void ResultRecord::AddScan(int line, const ScanState &scan) {
    std::string row = "S" + std::to_string(line) + " expression-tag=" + std::to_string(scan.inExpressionTag) +
                      " quotes=" + std::to_string(scan.inSingleQuote) + std::to_string(scan.inDoubleQuote) +
                      std::to_string(scan.inAttributeQuote) + " hash=" + std::to_string(scan.inHashExpression) +
                      " closing=" + std::to_string(scan.closingTag) + " opening=" + std::to_string(scan.openingTag) +
                      " cf-tag='" + Visible(scan.cfTagName) + "' html-tag='" + Visible(scan.htmlTagName) +
                      "' open-tags=" + std::to_string(scan.openTagCount);
    // The count may exceed the places that hold offsets, so it is printed in full above but only
    // existing places are read. A negative offset shows as -, distinct from an empty name, which
    // shows as ''.
    for (int i = 0; i < scan.openTagCount && i < ScanState::openTagPlaces; ++i) {
        const int offset = scan.openTagOffsets[i];
        row += offset < 0 ? std::string(" -") : " '" + Visible(scan.openTagNames + offset) + "'";
    }
    rows.push_back(row);
}

bool ResultRecord::Write(const std::string &path, const std::string &digests) const {
    std::error_code error;
    // An error here is not reported by itself: without the folder the open below fails and the
    // result is false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << "# digests " << digests << "\n";
    for (const std::string &row : rows)
        out << row << "\n";
    return static_cast<bool>(out);
}

std::string ResultRecord::CompareWith(const std::string &path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "no record of the expected results at " + path +
               ": run this test once where it passes (the commit the digests were taken from), or "
               "scripts/digest-reference.sh with that commit, then again here";
    std::string header;
    std::getline(in, header);
    std::vector<std::string> before;
    for (std::string row; std::getline(in, row);)
        before.push_back(row);

    std::string report = "compared with " + path + " (" + header.substr(header.find_first_not_of("# ")) + ")\n";
    // Stops at the first unequal row or at the end of the shorter list. With 5 rows here, 7
    // recorded and the first 5 equal, row is 5 and the recorded row is set against "(no row)".
    size_t row = 0;
    while (row < rows.size() && row < before.size() && rows[row] == before[row])
        ++row;
    if (row == rows.size() && row == before.size())
        return report + "every row is as recorded: the record is of an engine that gives these results";
    return report + Describe(row, row < before.size() ? before[row] : std::string("(no row)"));
}

std::string ResultRecord::Describe(size_t row, const std::string &before) const {
    const std::string after = row < rows.size() ? rows[row] : std::string("(no row)");
    const Part *part = nullptr;
    // Parts are in rising order of firstRow, so the last match holds the row: with parts at 0 and
    // 6, row 8 is in the second.
    for (const Part &candidate : parts)
        if (candidate.firstRow <= row)
            part = &candidate;
    std::string report = "first difference at line " + std::to_string(row + 2) + " of the record";
    if (part)
        report += ", in: " + part->label;
    report += "\n";

    StyledRow old;
    StyledRow now;
    // Only two styled rows of the same line can be compared by position; for others the report
    // just quotes both rows. The document is rebuilt from the part's text for its line starts.
    if (part && ParseStyled(before, old) && ParseStyled(after, now) && old.line == now.line) {
        const MemoryDocument document(part->text);
        const int lineStart = document.LineStart(now.line);
        size_t column = 0;
        while (column < old.styles.size() && column < now.styles.size() && old.styles[column] == now.styles[column])
            ++column;
        report += "  line " + std::to_string(now.line) + ": \"" +
                  Visible(part->text.substr(static_cast<size_t>(lineStart),
                                            static_cast<size_t>(document.LineStart(now.line + 1) - lineStart))) +
                  "\"\n";
        // If one row is a prefix of the other, column is the shorter length and that side shows
        // "(none)". If both ended together, the difference lies in the fold level or line state.
        if (column < old.styles.size() || column < now.styles.size()) {
            const size_t position = static_cast<size_t>(lineStart) + column;
            // substr throws for a start beyond the text's end, so the position is checked here and
            // clamped below.
            const std::string character =
                position < part->text.size() ? Visible(part->text.substr(position, 1)) : std::string("(end)");
            const auto styleAt = [column](const std::string &styles) {
                return column < styles.size() ? std::string(1, styles[column]) : std::string("(none)");
            };
            report += "  position " + std::to_string(position) + " (column " + std::to_string(column) + ", '" +
                      character + "'): style " + styleAt(old.styles) + " before, " + styleAt(now.styles) +
                      " after; the text from there: \"" +
                      Visible(part->text.substr(position < part->text.size() ? position : part->text.size(), 40)) +
                      "\"\n";
        } else {
            report += "  every style of the line is as before\n";
        }
        report += "  fold level " + old.level + " before, " + now.level + " after\n";
        report += "  line state " + old.state + " before, " + now.state + " after\n";
    }
    report += "  before: " + before.substr(0, 300) + "\n";
    report += "  after:  " + after.substr(0, 300) + "\n";
    report += "  (style letters: tests/support/StyleLetters.h)";
    return report;
}

std::string ResultRecordPath(const std::string &testName) {
    // scripts/digest-reference.sh points a build of an earlier commit here.
    const char *const folder = std::getenv("BRINDLEWICK_DIGEST_RECORDS");
    // A variable that is set but empty counts as unset.
    if (folder && *folder)
        return std::string(folder) + "/" + testName + ".txt";
    return std::string(BRINDLEWICK_BINARY_DIR) + "/tests/digest-records/" + testName + ".txt";
}
