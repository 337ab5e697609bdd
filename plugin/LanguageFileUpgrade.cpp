#include "plugin/LanguageFileUpgrade.h"

#include <pugixml.hpp>

#include <cstring>

#include "plugin/WholeFileWrite.h"

const WCHAR languageBackupSuffix[] = WIDE_TEXT(".bak");

namespace {

// Far beyond any language file; a larger one is not read.
const size_t fileSizeLimit = 16 * 1024 * 1024;

// Everything the file holds is kept as a node, white space and line ends
// included, so that writing it back changes only what was changed.
const unsigned int parseOptions =
    (pugi::parse_full | pugi::parse_ws_pcdata) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);

bool StartsWith(const std::string &bytes, const char *mark, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), mark, length) == 0;
}

bool HasByteOrderMark(const std::string &bytes, pugi::xml_encoding encoding) {
    switch (encoding) {
    case pugi::encoding_utf8: return StartsWith(bytes, "\xEF\xBB\xBF", 3);
    case pugi::encoding_utf16_le: return StartsWith(bytes, "\xFF\xFE", 2);
    case pugi::encoding_utf16_be: return StartsWith(bytes, "\xFE\xFF", 2);
    case pugi::encoding_utf32_le: return StartsWith(bytes, "\xFF\xFE\0\0", 4);
    case pugi::encoding_utf32_be: return StartsWith(bytes, "\0\0\xFE\xFF", 4);
    default: return false;
    }
}

// The file's own line end, as the first one it holds (CR LF or LF, in any
// of its encodings: NUL bytes of wider characters are skipped), and whether
// it ends with one. The parser keeps the white space inside elements but not
// between the declaration, comments and the root element; this puts it back.
struct LineEnds {
    const char *lineEnd = nullptr;
    bool atEnd = false;
};

LineEnds LineEndsOf(const std::string &bytes) {
    LineEnds ends;
    const size_t first = bytes.find('\n');
    if (first == std::string::npos)
        return ends;
    size_t before = first;
    while (before > 0 && bytes[before - 1] == '\0')
        --before;
    ends.lineEnd = before > 0 && bytes[before - 1] == '\r' ? "\r\n" : "\n";
    const size_t last = bytes.find_last_not_of('\0');
    ends.atEnd = last != std::string::npos && bytes[last] == '\n';
    return ends;
}

void PutBackLineEnds(pugi::xml_document &document, const LineEnds &ends) {
    if (!ends.lineEnd)
        return;
    for (pugi::xml_node node = document.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_pcdata)
            document.remove_child(node);
        node = next;
    }
    for (pugi::xml_node node = document.first_child(); node && node.next_sibling(); node = node.next_sibling()) {
        node = document.insert_child_after(pugi::node_pcdata, node);
        node.set_value(ends.lineEnd);
    }
    if (ends.atEnd)
        document.append_child(pugi::node_pcdata).set_value(ends.lineEnd);
}

class TextWriter : public pugi::xml_writer {
public:
    explicit TextWriter(std::string &text) : text(text) {}
    void write(const void *data, size_t size) override { text.append(static_cast<const char *>(data), size); }

private:
    std::string &text;
};

// The whole text of an element, as the host reads a Keywords element.
std::string TextOf(const pugi::xml_node &element) {
    std::string text;
    for (const pugi::xml_node &child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

void SetText(pugi::xml_node element, const std::string &text) {
    while (element.first_child())
        element.remove_child(element.first_child());
    element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// Places a copy of the shipped element after the last installed element of
// its kind, or at the end of the parent.
void AddCopy(pugi::xml_node parent, const pugi::xml_node &shipped) {
    pugi::xml_node last;
    for (const pugi::xml_node &sibling : parent.children(shipped.name()))
        last = sibling;
    if (last)
        parent.insert_copy_after(shipped, last);
    else
        parent.append_copy(shipped);
}

// Each shipped element of the kind, matched in the installed parent by its
// key attribute: one the installed file lacks is added whole; into one it
// has, update brings the shipped data and answers whether it changed it.
template <typename Update>
bool UpgradeEach(pugi::xml_node parent, const pugi::xml_node &shippedParent, const char *kind, const char *key,
    Update update) {
    bool changed = false;
    for (const pugi::xml_node &shipped : shippedParent.children(kind)) {
        pugi::xml_node installed = parent.find_child_by_attribute(kind, key, shipped.attribute(key).value());
        if (!installed) {
            AddCopy(parent, shipped);
            changed = true;
        } else if (update(installed, shipped)) {
            changed = true;
        }
    }
    return changed;
}

// Each shipped Keywords element's text, by its name.
bool UpgradeKeywords(pugi::xml_node language, const pugi::xml_node &shipped) {
    return UpgradeEach(language, shipped, "Keywords", "name", [](pugi::xml_node installed, const pugi::xml_node &keywords) {
        const std::string text = TextOf(keywords);
        if (TextOf(installed) == text)
            return false;
        SetText(installed, text);
        return true;
    });
}

// The host sends a set only for a style that names its class, so each
// shipped style's class comes along; its colours, fonts and words stay.
bool UpgradeStyles(pugi::xml_node lexer, const pugi::xml_node &shipped) {
    return UpgradeEach(lexer, shipped, "WordsStyle", "styleID", [](pugi::xml_node installed, const pugi::xml_node &style) {
        const pugi::xml_attribute shippedClass = style.attribute("keywordClass");
        if (!shippedClass)
            return false;
        pugi::xml_attribute installedClass = installed.attribute("keywordClass");
        if (!installedClass)
            installedClass = installed.append_attribute("keywordClass");
        if (std::strcmp(installedClass.value(), shippedClass.value()) == 0)
            return false;
        installedClass.set_value(shippedClass.value());
        return true;
    });
}

bool ReadWhole(const WideText &path, std::string &bytes) {
    FileBytes file(path);
    if (!file.Restart())
        return false;
    char block[16 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!file.Read(block, sizeof block, got))
            return false;
        if (got == 0)
            return true;
        if (bytes.size() + got > fileSizeLimit)
            return false;
        bytes.append(block, got);
    }
}

}  // namespace

bool UpgradedLanguageText(const std::string &installed, const std::string &shipped, std::string &upgraded) {
    pugi::xml_document shippedDocument, installedDocument;
    if (!shippedDocument.load_buffer(shipped.data(), shipped.size(), parseOptions))
        return false;
    const pugi::xml_parse_result read = installedDocument.load_buffer(installed.data(), installed.size(), parseOptions);
    if (!read)
        return false;
    const pugi::xml_node shippedLanguage = shippedDocument.child("NotepadPlus").child("Languages").child("Language");
    const char *const name = shippedLanguage.attribute("name").value();
    pugi::xml_node root = installedDocument.child("NotepadPlus");
    pugi::xml_node language = root.child("Languages").find_child_by_attribute("Language", "name", name);
    if (!shippedLanguage || !language)
        return false;
    bool changed = UpgradeKeywords(language, shippedLanguage);
    const pugi::xml_node shippedLexer =
        shippedDocument.child("NotepadPlus").child("LexerStyles").find_child_by_attribute("LexerType", "name", name);
    pugi::xml_node lexer = root.child("LexerStyles").find_child_by_attribute("LexerType", "name", name);
    if (shippedLexer && lexer)
        changed = UpgradeStyles(lexer, shippedLexer) || changed;
    if (!changed)
        return false;
    PutBackLineEnds(installedDocument, LineEndsOf(installed));
    std::string text;
    TextWriter writer(text);
    unsigned int format = pugi::format_raw | pugi::format_no_declaration;
    if (HasByteOrderMark(installed, read.encoding))
        format |= pugi::format_write_bom;
    installedDocument.save(writer, "", format, read.encoding);
    upgraded.swap(text);
    return true;
}

bool UpdateLanguageFile(const WideText &shipped, const WideText &installed) {
    const WideText backup = installed + languageBackupSuffix;
    std::string installedBytes, shippedBytes, upgraded;
    if (!ReadWhole(installed, installedBytes) || !ReadWhole(shipped, shippedBytes) ||
        !UpgradedLanguageText(installedBytes, shippedBytes, upgraded))
        return false;
    // The backup holds the file as the user had it before the first change;
    // a file already under its name (an earlier backup) is kept. A folder
    // there leaves no room for one, and so no change is made.
    const DWORD taken = GetFileAttributesW(backup.c_str());
    if (taken != INVALID_FILE_ATTRIBUTES && (taken & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (taken == INVALID_FILE_ATTRIBUTES) {
        TextBytes before(installedBytes);
        if (!WriteWholeFile(before, backup, ExistingTarget::Keep))
            return false;
    }
    TextBytes after(upgraded);
    return WriteWholeFile(after, installed, ExistingTarget::Replace);
}
