/*
 * Turns tab-separated text into a list of tags with their attributes. An unindented line starts a
 * tag and a line that begins with a tab adds an attribute to the latest one, so line order
 * matters. The first bad line throws, so a caller gets the whole list or nothing.
 */
#include "tools/ReferenceTagsFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

std::vector<std::string> SplitFields(const std::string &text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = text.find('\t', start);
        // For the last field tab is npos, and substr cuts the oversized count at the end of the
        // text; "a\t" gives "a" and an empty field.
        fields.push_back(text.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Always throws, so the checks that call it need no return after it.
void Fail(int lineNumber, const std::string &message) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + message);
}

// The plug-in binds lower-case names, so a capital letter here would make a
// tag or attribute that can never be found.
void CheckName(const std::string &name, int lineNumber) {
    if (name.empty())
        Fail(lineNumber, "empty name");
    const bool lower = std::none_of(name.begin(), name.end(),
        [](unsigned char c) { return std::isupper(c) || std::isspace(c); });
    if (!lower)
        Fail(lineNumber, "name not in lower case or holding a space: " + name);
}

AttributeFacts ReadAttribute(const std::string &line, int lineNumber) {
    const std::vector<std::string> fields = SplitFields(line.substr(1));
    if (fields.size() < 3)
        Fail(lineNumber, "an attribute needs a name, a type and a required flag");
    CheckName(fields[0], lineNumber);
    if (fields[1].empty())
        Fail(lineNumber, "empty type");
    if (fields[2] != "required" && fields[2] != "optional")
        Fail(lineNumber, "the flag must be required or optional, not " + fields[2]);
    AttributeFacts attribute;
    attribute.name = fields[0];
    attribute.type = fields[1];
    attribute.required = fields[2] == "required";
    // The size check above keeps begin() + 3 in range; exactly three fields leave the list empty.
    attribute.values.assign(fields.begin() + 3, fields.end());
    // A doubled or trailing tab shows up here as an empty value.
    if (std::find(attribute.values.begin(), attribute.values.end(), std::string()) != attribute.values.end())
        Fail(lineNumber, "empty value");
    return attribute;
}

} // namespace

std::vector<TagFacts> ReadReferenceTags(std::istream &input) {
    std::vector<TagFacts> tags;
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        // With CRLF line ends the last field would otherwise read "required\r" and fail the flag
        // check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '\t') {
            CheckName(line, lineNumber);
            tags.push_back(TagFacts{line, {}});
            continue;
        }
        if (tags.empty())
            Fail(lineNumber, "an attribute before the first tag");
        tags.back().attributes.push_back(ReadAttribute(line, lineNumber));
    }
    return tags;
}
