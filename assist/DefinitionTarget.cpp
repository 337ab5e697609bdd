/*
 * Works out from one line of text what the caret is on, then turns a component or custom tag into
 * file path parts. DefinitionAt first decides whether the caret is in a quoted value; otherwise it
 * takes the dotted word there and tries custom tag, then "new", then plain name, so the order
 * settles which kind wins. The helpers read backwards from an offset that lies just past the text
 * they look at. DefinitionFileParts takes the result and rejects the whole name if one part is
 * unfit. No state is kept between calls.
 */
#include "assist/DefinitionTarget.h"

#include "assist/PageFunctions.h"

namespace {

// Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 character does not split a
// word.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsPathChar(char c) {
    return IsNameChar(c) || c == '.';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns the offset just after the last non-blank character, or 0 if there is none, so callers
// must test for 0 before reading the character in front.
int SkipBlanksBack(const char *line, int position) {
    while (position > 0 && IsBlank(line[position - 1]))
        --position;
    return position;
}

// The word that ends at end (its characters accepted by accepts), lower-cased.
std::string LowerWordBefore(const char *line, int end, bool (*accepts)(char)) {
    int start = end;
    while (start > 0 && accepts(line[start - 1]))
        --start;
    return LowerName(std::string(line + start, static_cast<size_t>(end - start)));
}

// The quoted text before position, ending in the quote at position - 1:
// where its opening quote stands, or -1.
int OpeningQuoteBefore(const char *line, int position, std::string &value) {
    if (position <= 0 || (line[position - 1] != '"' && line[position - 1] != '\''))
        return -1;
    const char quote = line[position - 1];
    // Both quotes must be the same character. Reaching offset 0 without meeting one means the
    // value was not opened on this line.
    int open = position - 1;
    while (open > 0 && line[open - 1] != quote)
        --open;
    if (open == 0)
        return -1;
    value.assign(line + open, static_cast<size_t>(position - 1 - open));
    return open - 1;
}

// A quoted value at [start, end) of the line: is it a component path, by
// what stands before its opening quote?
bool QuotedComponentPath(const char *line, int start) {
    // start is just past the opening quote, so start - 1 skips the quote itself.
    int before = SkipBlanksBack(line, start - 1);
    if (before > 0 && line[before - 1] == '=') {
        before = SkipBlanksBack(line, before - 1);
        return LowerWordBefore(line, before, IsNameChar) == "extends";
    }
    // In createObject("component", "shop.Cart") the walk goes back over the comma, the quoted
    // "component" and the parenthesis to the function's name; the path must therefore be the
    // second argument.
    if (before > 0 && line[before - 1] == ',') {
        before = SkipBlanksBack(line, before - 1);
        std::string first;
        const int quote = OpeningQuoteBefore(line, before, first);
        if (quote < 0 || LowerName(first) != "component")
            return false;
        before = SkipBlanksBack(line, quote);
        if (before == 0 || line[before - 1] != '(')
            return false;
        before = SkipBlanksBack(line, before - 1);
        return LowerWordBefore(line, before, IsNameChar) == "createobject";
    }
    return false;
}

bool IsValidFilePart(const std::string &part) {
    if (part.empty() || part == "." || part == "..")
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (char c : part)
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos)
            return false;
    return true;
}

}  // namespace

DefinitionTarget DefinitionAt(const char *line, int length, int caret) {
    DefinitionTarget target;
    if (!line || caret < 0 || caret > length)
        return target;
    // Within a quoted value the whole value counts, whatever it holds.
    int quoteStart = -1;
    // The other kind of quote inside an open value does not end it.
    for (int i = 0; i < caret; ++i) {
        if (quoteStart < 0 && (line[i] == '"' || line[i] == '\''))
            quoteStart = i;
        else if (quoteStart >= 0 && line[i] == line[quoteStart])
            quoteStart = -1;
    }
    if (quoteStart >= 0) {
        int quoteEnd = caret;
        while (quoteEnd < length && line[quoteEnd] != line[quoteStart])
            ++quoteEnd;
        // A value with no closing quote on the line gives no target.
        if (quoteEnd < length && QuotedComponentPath(line, quoteStart + 1)) {
            target.kind = DefinitionTarget::Kind::Component;
            target.name.assign(line + quoteStart + 1, static_cast<size_t>(quoteEnd - quoteStart - 1));
        }
        return target;
    }
    // The dotted word around the caret.
    int start = caret;
    while (start > 0 && IsPathChar(line[start - 1]))
        --start;
    int end = caret;
    while (end < length && IsPathChar(line[end]))
        ++end;
    if (start == end)
        return target;
    const std::string dotted(line + start, static_cast<size_t>(end - start));

    // <cf_name or </cf_name
    if (start > 0 && (line[start - 1] == '<' || (line[start - 1] == '/' && start > 1 && line[start - 2] == '<')) &&
        LowerName(dotted).compare(0, 3, "cf_") == 0 && dotted.size() > 3) {
        target.kind = DefinitionTarget::Kind::CustomTag;
        target.name = dotted.substr(3);
        return target;
    }
    // new Name( or new a.b.Name(
    const int before = SkipBlanksBack(line, start);
    // At least one blank must follow "new", and the whole word is compared, so "renew Cart" does
    // not match.
    if (before < start && LowerWordBefore(line, before, IsNameChar) == "new") {
        target.kind = DefinitionTarget::Kind::Component;
        target.name = dotted;
        return target;
    }
    // A function: the name under the caret, without a receiver.
    int nameStart = caret;
    // The dot stops both walks: with the caret in addItem of cart.addItem the name is "addItem",
    // with it in cart the name is "cart".
    while (nameStart > start && IsNameChar(line[nameStart - 1]))
        --nameStart;
    int nameEnd = caret;
    while (nameEnd < end && IsNameChar(line[nameEnd]))
        ++nameEnd;
    // The empty case is tested first, as nameStart may then equal length. A leading digit marks a
    // number, not a name.
    if (nameStart == nameEnd || (line[nameStart] >= '0' && line[nameStart] <= '9'))
        return target;
    target.kind = DefinitionTarget::Kind::Function;
    target.name.assign(line + nameStart, static_cast<size_t>(nameEnd - nameStart));
    return target;
}

std::vector<std::string> DefinitionFileParts(const DefinitionTarget &target) {
    std::vector<std::string> parts;
    if (target.kind == DefinitionTarget::Kind::CustomTag) {
        // A custom tag names a single file, so a dotted name such as "a.b" gives no parts.
        if (IsValidFilePart(target.name) && target.name.find('.') == std::string::npos)
            parts.push_back(target.name + ".cfm");
        return parts;
    }
    if (target.kind != DefinitionTarget::Kind::Component)
        return parts;
    size_t from = 0;
    while (true) {
        const size_t dot = target.name.find('.', from);
        const std::string part = target.name.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        // A doubled or trailing dot gives an empty part: "shop..Cart" fails at its second part,
        // and the "shop" already collected is dropped too.
        if (!IsValidFilePart(part))
            return std::vector<std::string>();
        parts.push_back(part);
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    parts.back() += ".cfc";
    return parts;
}
