/*
 * Turns the definitions of a page into outline lines, one for each and in the same order. Depth
 * and position are passed on unchanged, and only the label is composed, by a rule for each kind of
 * definition.
 */
#include "assist/OutlineEntries.h"

#include <initializer_list>

namespace {

// Skips empty words together with their space, so callers can pass parts that may be absent: an
// empty access, "numeric" and "getTotal" give "numeric getTotal".
std::string Joined(std::initializer_list<const std::string *> words) {
    std::string text;
    for (const std::string *word : words)
        if (!word->empty())
            text += (text.empty() ? "" : " ") + *word;
    return text;
}

std::string FunctionLabel(const PageDefinition &function) {
    std::string label = Joined({&function.access, &function.type, &function.name}) + "(";
    for (size_t i = 0; i < function.arguments.size(); ++i) {
        const PageArgument &argument = function.arguments[i];
        // Joined takes pointers, so the word needs a named string that lives through the call;
        // when empty it leaves no trace in the label.
        const std::string required = argument.required ? "required" : "";
        label += (i ? ", " : "") + Joined({&required, &argument.type, &argument.name});
    }
    return label + ")";
}

std::string Label(const PageDefinition &item) {
    static const std::string componentWord = "component", interfaceWord = "interface", queryWord = "query";
    switch (item.kind) {
    case PageDefinition::Kind::Component:
    case PageDefinition::Kind::Interface: {
        const std::string &word = item.kind == PageDefinition::Kind::Component ? componentWord : interfaceWord;
        const std::string extends = item.extends.empty() ? "" : "extends " + item.extends;
        return Joined({&word, &item.name, &extends});
    }
    case PageDefinition::Kind::Property:
        return Joined({&item.type, &item.name});
    case PageDefinition::Kind::Function:
        return FunctionLabel(item);
    case PageDefinition::Kind::Query:
        return Joined({&queryWord, &item.name});
    }
    // Reached only by a kind that has no case above; its bare name is the label.
    return item.name;
}

}  // namespace

std::vector<OutlineEntry> OutlineEntries(const PageDefinitions &definitions) {
    std::vector<OutlineEntry> entries;
    entries.reserve(definitions.items.size());
    for (const PageDefinition &item : definitions.items)
        entries.push_back({item.depth, Label(item), item.position});
    return entries;
}
