/*
 * Turns the parts of a component or tag name into a path below a folder, checks that a file is
 * there and finds where its declaration begins. The steps share no state, and the go-to-definition
 * command calls them in that order. Failure shows only in the answer: an empty path, false or 0.
 */
#include "plugin/DefinitionFile.h"

#include "assist/PageFunctions.h"
#include "plugin/FileStart.h"

namespace {

// UTF-8 to UTF-16; false for anything that is not UTF-8.
bool AppendWide(const std::string &text, WideText &wide) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        unsigned int code = 0;
        size_t count = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            code = lead & 0x1F;
            count = 1;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            code = lead & 0x0F;
            count = 2;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            code = lead & 0x07;
            count = 3;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + count, so one cut off by the end of the text
        // is refused before the loop reads it.
        if (i + count >= text.size())
            return false;
        for (size_t k = 1; k <= count; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past 0x10FFFF: E0 80 80 decodes to 0,
        // below 0x800, and fails here. Overlong two-byte forms never get this far, because the
        // leads C0 and C1 are refused above.
        if ((count == 2 && code < 0x800) || (count == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code < 0xE000))
            return false;
        // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            wide += static_cast<WCHAR>(0xD800 + (code >> 10));
            wide += static_cast<WCHAR>(0xDC00 + (code & 0x3FF));
        } else {
            wide += static_cast<WCHAR>(code);
        }
        i += count + 1;
    }
    return true;
}

}  // namespace

WideText DefinitionFilePath(const WideText &folder, const std::vector<std::string> &parts) {
    if (folder.empty() || parts.empty())
        return WideText();
    WideText path = folder;
    for (const std::string &part : parts) {
        WideText name;
        if (!AppendWide(part, name))
            return WideText();
        path = InFolder(path, name.c_str());
    }
    return path;
}

bool IsExistingFile(const WideText &path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int DeclarationPositionInFile(const WideText &path) {
    std::string bytes;
    if (!ReadFileStart(path, pageReadLimit, bytes))
        return 0;
    // compare stops at the end of the string, so a file shorter than three bytes simply has no
    // mark.
    const size_t mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const char *text = bytes.data() + mark;
    const size_t length = bytes.size() - mark;
    // A tag component declares itself in <cfcomponent>, a script one in its
    // first statement; a page of neither kind has no declaration.
    for (const bool script : {false, true})
        for (const PageDefinition &item : ParsePageDefinitions(text, length, script).items)
            if (item.kind == PageDefinition::Kind::Component || item.kind == PageDefinition::Kind::Interface)
                return item.position;
    return 0;
}
