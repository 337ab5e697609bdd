/*
 * Turns the text of a page into a flat list of definitions in one forward pass that builds no
 * syntax tree. ParsePageDefinitions limits the length and runs a PageParser, which reads the page
 * either as markup or as script from its first byte. The markup scan hands the text over to the
 * script scan at each cfscript tag and goes on from where that one stops. Both share the cursor,
 * the result and the stack of open scopes, whose size at the moment a definition is added becomes
 * its depth. For that reason a definition must be added before its own scope is pushed. When the
 * list is full, Add sets the cut flag, and that ends both scanning loops.
 */
#include "assist/PageFunctions.h"

#include <cstring>

namespace {

// Bytes after a script function's ")" within which its "{" or ";" must come,
// and after "component" within which its "{" must come.
constexpr size_t bodyLookLimit = 4096;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Bytes from 0x80 up count as letters, so a name in UTF-8 stays one word. The cast is needed
// because plain char may be signed, and such bytes would then compare as negative.
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordChar(char c) {
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

// Types may be dotted component paths and arrays of them.
bool IsTypeChar(char c) {
    return IsWordChar(c) || c == '.' || c == '[' || c == ']';
}

bool IsTagNameChar(char c) {
    return IsWordChar(c) || c == ':' || c == '-';
}

// The second argument must already be lower case, since only the first is folded.
bool EqualsLower(const std::string &text, const char *lower) {
    return LowerName(text) == lower;
}

// Text of nothing but spaces gives an empty string: start reaches end in the first loop, and the
// second then has nothing to do.
std::string Trim(const std::string &text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsSpace(text[start]))
        ++start;
    while (end > start && IsSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// An attribute that is absent arrives here as an empty string and so counts as false.
bool IsTrue(const std::string &value) {
    const std::string lower = LowerName(value);
    return lower == "true" || lower == "yes" || lower == "1";
}

bool IsAccess(const std::string &lower) {
    return lower == "public" || lower == "private" || lower == "package" || lower == "remote";
}

bool IsModifier(const std::string &lower) {
    return lower == "static" || lower == "final" || lower == "abstract";
}

// Words that may stand before "function" on its line and are no type.
bool IsStatementWord(const std::string &lower) {
    return lower == "return" || lower == "var" || lower == "else" || lower == "new" || lower == "do";
}

struct TagAttribute {
    std::string name;  // lower case
    std::string value;
    // Index in the page of the value's first byte, after an opening quote. It stays 0 for an
    // attribute written without "=".
    int valuePosition = 0;
};

// What encloses the definitions found next: a tag until its closing tag, or
// a script body until the "}" that closes its "{".
struct Scope {
    enum class Closer { FunctionTag, ComponentTag, Brace };
    Closer closer;
    // For a Brace scope, the level its body runs at, counted after its own "{". Tag scopes carry a
    // level too, but they are closed by kind alone.
    int braceLevel;
};

class PageParser {
public:
    // Keeps the pointer and copies nothing, so the text must outlive the parser. It needs no
    // terminating zero, as reads are bounded by length.
    PageParser(const char *text, size_t length) : text(text), length(length) {}

    // Moves the result out at the end, so a parser serves for one run.
    PageDefinitions Run(bool scriptComponent) {
        if (scriptComponent)
            ScanScript(false);
        else
            ScanMarkup();
        return std::move(result);
    }

private:
    const char *text;
    size_t length;
    // The cursor all readers share. A reader starts at it and leaves it on the first byte it did
    // not consume.
    size_t at = 0;
    PageDefinitions result;
    std::vector<Scope> scopes;
    // Count of script "{" still open at the cursor. Markup leaves it alone, and ScanScript puts it
    // back when a block ends.
    int braceLevel = 0;
    // A definition whose body opens at the next "{" of the script.
    bool bodyPending = false;

    // Gives a zero byte past the end, so looking one or two bytes ahead needs no bounds check of
    // its own.
    char At(size_t position) const { return position < length ? text[position] : '\0'; }

    // Compares a prefix only: what follows the match is not looked at. The pattern must be lower
    // case.
    bool LowerMatch(size_t position, const char *lower) const {
        const size_t count = std::strlen(lower);
        if (position + count > length)
            return false;
        for (size_t i = 0; i < count; ++i)
            if (Lower(text[position + i]) != lower[i])
                return false;
        return true;
    }

    // Checks the end of the word but not its beginning: "functions" fails for "function", while
    // whether a word starts at position is for the caller to know.
    bool WordAt(size_t position, const char *lower) const {
        return LowerMatch(position, lower) && !IsWordChar(At(position + std::strlen(lower)));
    }

    void SkipSpaces() {
        while (at < length && IsSpace(text[at]))
            ++at;
    }

    std::string ReadWhile(bool (*accepts)(char)) {
        const size_t start = at;
        while (at < length && accepts(text[at]))
            ++at;
        return std::string(text + start, at - start);
    }

    // Returns null once the limit is reached, so callers must test the result before they fill it
    // in. The pointer leads into a vector that the next Add may reallocate; finish with one item
    // before adding another.
    PageDefinition *Add(PageDefinition::Kind kind, int position) {
        if (result.items.size() >= pageDefinitionLimit) {
            result.cut = true;
            return nullptr;
        }
        PageDefinition item;
        item.kind = kind;
        item.position = position;
        item.depth = static_cast<int>(scopes.size());
        result.items.push_back(std::move(item));
        return &result.items.back();
    }

    // The innermost function of the tag form, for its <cfargument>s.
    PageDefinition *OpenFunctionTag() {
        if (scopes.empty() || scopes.back().closer != Scope::Closer::FunctionTag)
            return nullptr;
        // The definition that opened the innermost scope was added when the stack was one shorter.
        // For a function inside a component the stack now holds 2 scopes, so its item has depth 1.
        // Searching from the end finds it before earlier functions of the same depth.
        for (auto item = result.items.rbegin(); item != result.items.rend(); ++item)
            if (item->kind == PageDefinition::Kind::Function && item->depth == static_cast<int>(scopes.size()) - 1)
                return &*item;
        return nullptr;
    }

    // Closes the innermost scope of this kind along with everything opened inside it. With a
    // component and an unclosed function on the stack, the component's closing tag drops both. A
    // closing tag that matches nothing leaves the stack as it is.
    void CloseTagScope(Scope::Closer closer) {
        for (size_t i = scopes.size(); i-- > 0;) {
            if (scopes[i].closer == closer) {
                scopes.resize(i);
                return;
            }
        }
    }

    // "<!---" with its nested comments, up to the "--->" that closes it.
    void SkipColdFusionComment() {
        // The cursor must stand on the opening "<!---", which takes depth from 0 to 1 in the first
        // round. "<!--- a <!--- b ---> c --->" runs through depths 1, 2, 1 and 0. An unclosed
        // comment takes the rest of the text.
        int depth = 0;
        while (at < length) {
            if (LowerMatch(at, "<!---")) {
                ++depth;
                at += 5;
            } else if (LowerMatch(at, "--->")) {
                at += 4;
                if (--depth == 0)
                    return;
            } else {
                ++at;
            }
        }
    }

    void SkipQuoted() {
        // The cursor must be on the opening quote, and that byte also decides which quote closes
        // the string. Without a closing one the cursor ends at length.
        const char quote = text[at++];
        while (at < length) {
            if (text[at] == quote) {
                // A doubled quote is the quote itself.
                if (At(at + 1) == quote) {
                    at += 2;
                    continue;
                }
                ++at;
                return;
            }
            ++at;
        }
    }

    // Attributes up to the tag's ">"; selfClosed when it ends in "/>".
    std::vector<TagAttribute> ReadAttributes(bool &selfClosed) {
        std::vector<TagAttribute> attributes;
        selfClosed = false;
        while (at < length) {
            SkipSpaces();
            if (at >= length)
                break;
            if (text[at] == '>') {
                ++at;
                break;
            }
            if (text[at] == '/' && At(at + 1) == '>') {
                selfClosed = true;
                at += 2;
                break;
            }
            // A byte that starts no name is stepped over so that the loop moves on. A stray quoted
            // string is skipped whole, since a ">" inside it must not end the tag.
            if (!IsTagNameChar(text[at])) {
                if (text[at] == '"' || text[at] == '\'')
                    SkipQuoted();
                else
                    ++at;
                continue;
            }
            TagAttribute attribute;
            attribute.name = LowerName(ReadWhile(IsTagNameChar));
            SkipSpaces();
            if (At(at) == '=') {
                ++at;
                SkipSpaces();
                const char quote = At(at);
                if (quote == '"' || quote == '\'') {
                    const size_t start = at;
                    SkipQuoted();
                    attribute.valuePosition = static_cast<int>(start + 1);
                    // Leaves out the closing quote if there is one. For "add" with its opening
                    // quote at 10, the cursor ends at 15, end is 14 and the value is the 3 bytes
                    // from 11. The first condition covers a lone quote at the very end of the
                    // text, where the byte before the cursor is the opening quote itself.
                    const size_t end = at > start + 1 && text[at - 1] == quote ? at - 1 : at;
                    attribute.value.assign(text + start + 1, end - start - 1);
                } else {
                    attribute.valuePosition = static_cast<int>(at);
                    while (at < length && !IsSpace(text[at]) && text[at] != '>')
                        ++at;
                    attribute.value.assign(text + attribute.valuePosition, at - attribute.valuePosition);
                }
            }
            // An attribute without "=" is kept too, with an empty value.
            attributes.push_back(std::move(attribute));
        }
        return attributes;
    }

    // The name must be lower case, as the stored names are. When an attribute is repeated, the
    // first one counts.
    static const TagAttribute *Find(const std::vector<TagAttribute> &attributes, const char *name) {
        for (const TagAttribute &attribute : attributes)
            if (attribute.name == name)
                return &attribute;
        return nullptr;
    }

    // Absent and empty look the same here. Use Find where the difference matters, as OnTag does
    // for "default".
    static std::string Value(const std::vector<TagAttribute> &attributes, const char *name) {
        const TagAttribute *attribute = Find(attributes, name);
        return attribute ? attribute->value : std::string();
    }

    // A tag of no interest here, up to its ">", over its quoted values.
    void SkipTag() {
        // Stops on the ">" without consuming it; the next search for "<" passes over it. Skipping
        // quoted values keeps the ">" in <cfset a = "x > y"> from ending the tag early.
        while (at < length && text[at] != '>') {
            if (text[at] == '"' || text[at] == '\'')
                SkipQuoted();
            else
                ++at;
        }
    }

    // Expects a lower-case name. A tag added here also needs a branch in OnTag, or its attributes
    // are read and then dropped.
    static bool IsDefiningTag(const std::string &name) {
        return name == "cffunction" || name == "cfargument" || name == "cfcomponent" || name == "cfinterface" ||
               name == "cfproperty" || name == "cfquery" || name == "cfscript";
    }

    void ScanMarkup() {
        while (at < length && !result.cut) {
            // Jumps straight to the next "<", so plain text between tags costs little.
            const void *next = std::memchr(text + at, '<', length - at);
            if (!next)
                break;
            at = static_cast<size_t>(static_cast<const char *>(next) - text);
            if (LowerMatch(at, "<!---")) {
                SkipColdFusionComment();
                continue;
            }
            const size_t tagStart = at;
            const bool closing = At(at + 1) == '/';
            // Moving past the "<" before any test matters: the branches that continue would
            // otherwise find the same byte again and never get on.
            at += closing ? 2 : 1;
            // Only ColdFusion tags matter; an HTML tag's text is read as text.
            if (!LowerMatch(at, "cf"))
                continue;
            const std::string name = LowerName(ReadWhile(IsTagNameChar));
            if (name.size() < 3)
                continue;
            if (!closing && !IsDefiningTag(name)) {
                SkipTag();
                continue;
            }
            if (closing) {
                if (name == "cffunction")
                    CloseTagScope(Scope::Closer::FunctionTag);
                else if (name == "cfcomponent" || name == "cfinterface")
                    CloseTagScope(Scope::Closer::ComponentTag);
                continue;
            }
            bool selfClosed = false;
            const std::vector<TagAttribute> attributes = ReadAttributes(selfClosed);
            OnTag(name, attributes, static_cast<int>(tagStart), selfClosed);
            // The cursor is just after the tag's ">", so the script begins here. ScanScript comes
            // back after "</cfscript", or at the end of the text, and the markup search resumes
            // from there.
            if (name == "cfscript" && !selfClosed)
                ScanScript(true);
        }
    }

    // Each branch fills in its item before anything else can be added. A tag that may enclose
    // others pushes its scope last, and only when it is not self-closed, because no closing tag
    // would come to remove it.
    void OnTag(const std::string &name, const std::vector<TagAttribute> &attributes, int tagStart, bool selfClosed) {
        const TagAttribute *nameAttribute = Find(attributes, "name");
        if (name == "cffunction") {
            if (!nameAttribute || nameAttribute->value.empty())
                return;
            PageDefinition *item = Add(PageDefinition::Kind::Function, nameAttribute->valuePosition);
            if (!item)
                return;
            item->name = nameAttribute->value;
            item->type = Value(attributes, "returntype");
            item->access = LowerName(Value(attributes, "access"));
            if (!selfClosed)
                scopes.push_back({Scope::Closer::FunctionTag, braceLevel});
        } else if (name == "cfargument") {
            // Null when the innermost open scope is not a function tag; the argument then belongs
            // to nothing and is left out.
            PageDefinition *function = OpenFunctionTag();
            if (!function || !nameAttribute || nameAttribute->value.empty())
                return;
            PageArgument argument;
            argument.name = nameAttribute->value;
            argument.type = Value(attributes, "type");
            argument.required = IsTrue(Value(attributes, "required"));
            // Asks for the attribute itself, because default="" is a real default: it is stored as
            // two quotes, while an argument without a default keeps an empty defaultValue.
            if (const TagAttribute *value = Find(attributes, "default"))
                argument.defaultValue = "\"" + value->value + "\"";
            function->arguments.push_back(std::move(argument));
        } else if (name == "cfcomponent" || name == "cfinterface") {
            PageDefinition *item = Add(
                name == "cfcomponent" ? PageDefinition::Kind::Component : PageDefinition::Kind::Interface, tagStart);
            if (!item)
                return;
            item->name = Value(attributes, "displayname");
            item->extends = Value(attributes, "extends");
            if (!selfClosed)
                scopes.push_back({Scope::Closer::ComponentTag, braceLevel});
        } else if (name == "cfproperty" || name == "cfquery") {
            if (!nameAttribute || nameAttribute->value.empty())
                return;
            PageDefinition *item = Add(
                name == "cfproperty" ? PageDefinition::Kind::Property : PageDefinition::Kind::Query,
                nameAttribute->valuePosition);
            if (!item)
                return;
            item->name = nameAttribute->value;
            item->type = Value(attributes, "type");
        }
    }

    // inTag: a <cfscript> block, which its closing tag ends; otherwise the
    // whole page is script.
    void ScanScript(bool inTag) {
        // Scopes up to this count belong to the markup around the block. A "}" in the script must
        // not pop them, and the clean-up at the end stops at them.
        const size_t outerScopes = scopes.size();
        const int outerBraces = braceLevel;
        // Only the first "component" or "interface" of a script page is taken as its header; later
        // ones are ordinary words.
        bool componentSeen = false;
        while (at < length && !result.cut) {
            const char c = text[at];
            if (c == '/' && At(at + 1) == '/') {
                while (at < length && text[at] != '\n' && text[at] != '\r')
                    ++at;
            } else if (c == '/' && At(at + 1) == '*') {
                at += 2;
                while (at < length && !(text[at] == '*' && At(at + 1) == '/'))
                    ++at;
                at = at < length ? at + 2 : length;
            } else if (c == '"' || c == '\'') {
                SkipQuoted();
            } else if (c == '<' && inTag && LowerMatch(at, "<!---")) {
                SkipColdFusionComment();
            } else if (c == '<' && inTag && LowerMatch(at, "</cfscript") && !IsTagNameChar(At(at + 10))) {
                // The 10 bytes of "</cfscript"; the ">" is left for the markup scan, which treats
                // it as text.
                at += 10;
                break;
            } else if (c == '{') {
                // Raised before the scope is pushed, so the scope records the level inside its
                // body. In "function f() { if (x) { } }" the scope of f holds 1; the inner "}"
                // comes at level 2 and leaves it, the outer one comes at level 1 and pops it.
                ++braceLevel;
                ++at;
                if (bodyPending) {
                    bodyPending = false;
                    scopes.push_back({Scope::Closer::Brace, braceLevel});
                }
            } else if (c == '}') {
                // Must compare before the level goes down, as the scope stored the level inside
                // the braces.
                if (!scopes.empty() && scopes.size() > outerScopes && scopes.back().closer == Scope::Closer::Brace &&
                    scopes.back().braceLevel == braceLevel)
                    scopes.pop_back();
                --braceLevel;
                ++at;
            } else if (c == ';') {
                // ReadScriptFunction looks ahead without treating comments apart, so a "{" within
                // one can set bodyPending. The ";" that ends a declaration without a body takes it
                // back.
                bodyPending = false;
                ++at;
            } else if (IsWordStart(c) && (at == 0 || (!IsWordChar(text[at - 1]) && text[at - 1] != '.'))) {
                // A word counts only where it begins, and not after a ".", so the member in
                // x.property is no keyword. Such bytes are passed one at a time instead.
                const size_t wordStart = at;
                while (at < length && IsWordChar(text[at]))
                    ++at;
                // The cursor now stands after the word, which is where all three readers expect to
                // start.
                if (WordAt(wordStart, "function"))
                    ReadScriptFunction(wordStart);
                else if (!inTag && !componentSeen && (WordAt(wordStart, "component") || WordAt(wordStart, "interface"))) {
                    componentSeen = true;
                    ReadScriptComponent(LowerName(std::string(text + wordStart, at - wordStart)), wordStart);
                } else if (WordAt(wordStart, "property") && InComponentBody())
                    ReadScriptProperty();
            } else {
                ++at;
            }
        }
        // Whatever the block left open ends with it.
        if (scopes.size() > outerScopes)
            scopes.resize(outerScopes);
        // Restored so that unbalanced braces in one block do not shift the levels of the next.
        braceLevel = outerBraces;
        bodyPending = false;
    }

    // True only directly in the body: a nested block has a higher level, and in a function the
    // innermost scope is the function's. The last item one level shallower than the stack is the
    // scope's owner. After a component at depth 0 and two properties at depth 1, the search passes
    // the properties and finds the component.
    bool InComponentBody() const {
        if (scopes.empty() || scopes.back().closer != Scope::Closer::Brace || scopes.back().braceLevel != braceLevel)
            return false;
        for (auto item = result.items.rbegin(); item != result.items.rend(); ++item)
            if (item->depth == static_cast<int>(scopes.size()) - 1)
                return item->kind == PageDefinition::Kind::Component || item->kind == PageDefinition::Kind::Interface;
        return false;
    }

    // Access, modifiers and the return type written before "function" on its line.
    void ReadModifiers(size_t keyword, PageDefinition &item) {
        // Collects words backwards, the nearest to the keyword first. Only spaces and tabs are
        // stepped over, so a line break or any other character ends the walk. For "public static
        // string function" the list is string, static, public: the type is taken, the modifier
        // skipped, then the access found.
        size_t position = keyword;
        std::vector<std::string> words;
        while (position > 0 && words.size() < 4) {
            size_t end = position;
            while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
                --end;
            size_t start = end;
            while (start > 0 && IsTypeChar(text[start - 1]))
                --start;
            if (start == end)
                break;
            words.push_back(std::string(text + start, end - start));
            position = start;
        }
        for (const std::string &word : words) {
            const std::string lower = LowerName(word);
            if (IsAccess(lower)) {
                if (item.access.empty())
                    item.access = lower;
            } else if (IsModifier(lower)) {
                continue;
            } else if (IsStatementWord(lower)) {
                break;
            } else if (item.type.empty() && item.access.empty() && IsWordStart(word[0])) {
                // A type stands between the access word and the keyword, so in this reversed order
                // it is accepted only while no access has been seen.
                item.type = word;
            } else {
                break;
            }
        }
    }

    void ReadScriptFunction(size_t keyword) {
        SkipSpaces();
        const size_t namePosition = at;
        if (!IsWordStart(At(at)))
            return;  // a function expression has no name of its own
        const std::string name = ReadWhile(IsWordChar);
        SkipSpaces();
        // Without a parameter list the word is not taken as a definition; the scan goes on from
        // here.
        if (At(at) != '(')
            return;
        ++at;
        std::vector<PageArgument> arguments = ReadScriptArguments();
        PageDefinition *item = Add(PageDefinition::Kind::Function, static_cast<int>(namePosition));
        if (!item)
            return;
        item->name = name;
        item->arguments = std::move(arguments);
        ReadModifiers(keyword, *item);
        // Annotations may stand between ")" and the body; an interface's or
        // abstract function's ";" ends it without one.
        const size_t limit = at + bodyLookLimit < length ? at + bodyLookLimit : length;
        char quote = 0;
        // Only looks: the cursor stays after the ")", and ScanScript reads these bytes again and
        // meets the "{" itself, where it opens the scope. Quoted text is passed over, so a brace
        // in an annotation such as hint="{x}" does not count as the body.
        for (size_t look = at; look < limit; ++look) {
            const char c = text[look];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '{') {
                bodyPending = true;
                return;
            } else if (c == ';' || c == '}') {
                return;
            }
        }
    }

    // From after the "(" to after its ")".
    std::vector<PageArgument> ReadScriptArguments() {
        std::vector<PageArgument> arguments;
        std::string piece;
        // Brackets open within the current argument. A comma separates arguments only at 0, so "a,
        // b = [1,2], c" gives three pieces and not four.
        int depth = 0;
        while (at < length) {
            const char c = text[at];
            if (c == '"' || c == '\'') {
                const size_t start = at;
                SkipQuoted();
                piece.append(text + start, at - start);
                continue;
            }
            ++at;
            if (c == '(' || c == '[' || c == '{') {
                ++depth;
            } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
                --depth;
            } else if (c == ')' || c == '}') {
                break;
            } else if (c == ',' && depth == 0) {
                AddScriptArgument(piece, arguments);
                piece.clear();
                continue;
            }
            piece += c;
        }
        // The last argument has no comma after it. For an empty list the piece is empty, and
        // AddScriptArgument drops it.
        AddScriptArgument(piece, arguments);
        return arguments;
    }

    // "[required] [type] name [= default]"; annotations after the name are
    // left out.
    static void AddScriptArgument(const std::string &piece, std::vector<PageArgument> &arguments) {
        const std::string text = Trim(piece);
        if (text.empty())
            return;
        size_t equals = std::string::npos;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"' || text[i] == '\'' || text[i] == '(' || text[i] == '[')
                break;
            if (text[i] == '=') {
                equals = i;
                break;
            }
        }
        std::vector<std::string> words;
        // Without an "=" equals is npos, and substr then takes the whole text as the head.
        const std::string head = Trim(text.substr(0, equals));
        for (size_t i = 0; i < head.size();) {
            while (i < head.size() && IsSpace(head[i]))
                ++i;
            const size_t start = i;
            while (i < head.size() && !IsSpace(head[i]))
                ++i;
            if (i > start)
                words.push_back(head.substr(start, i - start));
        }
        PageArgument argument;
        size_t first = 0;
        if (!words.empty() && EqualsLower(words[0], "required")) {
            argument.required = true;
            first = 1;
        }
        // Cannot wrap below zero, since first is 1 only when there is a word to skip.
        const size_t count = words.size() - first;
        // The name is the only word left, or else the second. "required numeric id" has 3 words
        // with first at 1, so words[2], "id", is tested. The test for count comes first because
        // the index would be out of range without words.
        if (count == 0 || !IsWordStart(words[words.size() == first + 1 ? first : first + 1][0]))
            return;
        if (count == 1) {
            argument.name = words[first];
        } else {
            argument.type = words[first];
            argument.name = words[first + 1];
        }
        // With more than two words the "=" belongs to an annotation after the name, as in "string
        // a hint = ...", and is no default.
        if (equals != std::string::npos && count <= 2)
            argument.defaultValue = Trim(text.substr(equals + 1));
        arguments.push_back(std::move(argument));
    }

    // Starts after the keyword and reads the header's attributes up to the "{". Holding the item's
    // pointer through the loop works because nothing is added meanwhile.
    void ReadScriptComponent(const std::string &word, size_t keyword) {
        PageDefinition *item = Add(
            word == "component" ? PageDefinition::Kind::Component : PageDefinition::Kind::Interface,
            static_cast<int>(keyword));
        if (!item)
            return;
        const size_t limit = at + bodyLookLimit < length ? at + bodyLookLimit : length;
        while (at < limit && text[at] != '{') {
            if (IsWordStart(text[at])) {
                const std::string name = LowerName(ReadWhile(IsTagNameChar));
                SkipSpaces();
                // A bare word in the header is passed over; the cursor has already moved beyond
                // it.
                if (At(at) != '=')
                    continue;
                ++at;
                SkipSpaces();
                std::string value;
                if (At(at) == '"' || At(at) == '\'') {
                    const size_t start = at;
                    SkipQuoted();
                    // Takes off both quotes: with the opening one at 20 and the cursor at 26 after
                    // "Base", 4 bytes remain. The condition keeps the length from wrapping when a
                    // lone quote ends the text.
                    value.assign(text + start + 1, at > start + 1 ? at - start - 2 : 0);
                } else {
                    value = ReadWhile(IsTypeChar);
                }
                if (name == "extends")
                    item->extends = value;
                else if (name == "displayname")
                    item->name = value;
            } else if (text[at] == '"' || text[at] == '\'') {
                SkipQuoted();
            } else {
                ++at;
            }
        }
        // The "{" is left for ScanScript to count. If none came within the limit, no body is
        // pending and a later brace opens no component scope.
        if (At(at) == '{')
            bodyPending = true;
    }

    // "property [type] name ...;" or "property name="x" type="y" ...;".
    void ReadScriptProperty() {
        const size_t start = at;
        size_t end = at;
        while (end < length && end - start < bodyLookLimit && text[end] != ';' && text[end] != '\n' &&
               text[end] != '{' && text[end] != '}')
            ++end;
        std::vector<std::pair<std::string, int>> words;  // bare words with their positions
        std::string named, type;
        int namedPosition = 0;
        while (at < end) {
            if (IsSpace(text[at])) {
                ++at;
                continue;
            }
            if (text[at] == '"' || text[at] == '\'') {
                SkipQuoted();
                continue;
            }
            const size_t wordPosition = at;
            std::string word;
            while (at < end && IsTypeChar(text[at]))
                word += text[at++];
            if (word.empty()) {
                ++at;
                continue;
            }
            if (At(at) == '=') {
                ++at;
                std::string value;
                int valuePosition = static_cast<int>(at);
                if (At(at) == '"' || At(at) == '\'') {
                    const size_t quoted = at;
                    SkipQuoted();
                    // Moved past the quote, so the position is that of the name itself, as with
                    // the tag form.
                    valuePosition = static_cast<int>(quoted + 1);
                    value.assign(text + quoted + 1, at > quoted + 1 ? at - quoted - 2 : 0);
                } else {
                    while (at < end && !IsSpace(text[at]))
                        value += text[at++];
                }
                const std::string lower = LowerName(word);
                if (lower == "name") {
                    named = value;
                    namedPosition = valuePosition;
                } else if (lower == "type") {
                    type = value;
                }
                continue;
            }
            words.push_back({word, static_cast<int>(wordPosition)});
        }
        // Leaves the cursor on the byte that ended the property. A "}" there closes the
        // component's body and must still be seen by ScanScript.
        at = end;
        // A name attribute wins over bare words. Otherwise one word is the name, and of two or
        // more the first is the type and the second the name: "property numeric id;" gives type
        // numeric and name id. With neither, nothing is added.
        PageDefinition item;
        if (!named.empty()) {
            item.name = named;
            item.position = namedPosition;
            item.type = type;
        } else if (words.size() == 1) {
            item.name = words[0].first;
            item.position = words[0].second;
        } else if (words.size() >= 2) {
            item.type = words[0].first;
            item.name = words[1].first;
            item.position = words[1].second;
        } else {
            return;
        }
        if (PageDefinition *added = Add(PageDefinition::Kind::Property, item.position)) {
            added->name = item.name;
            added->type = item.type;
        }
    }
};

}  // namespace

// Only A to Z change; bytes of other letters stay as they are. It stands outside the unnamed
// namespace because the header declares it, and that declaration lets the helpers above call it.
std::string LowerName(const std::string &name) {
    std::string lower(name);
    for (char &c : lower)
        c = Lower(c);
    return lower;
}

// Searches in document order and folds each function's name as it goes. The argument must be lower
// case already, or nothing with a letter in capitals matches. The pointer leads into items and
// holds only while that vector is unchanged.
const PageDefinition *PageDefinitions::FindFunction(const char *lowerName) const {
    for (const PageDefinition &item : items)
        if (item.kind == PageDefinition::Kind::Function && LowerName(item.name) == lowerName)
            return &item;
    return nullptr;
}

PageDefinitions ParsePageDefinitions(const char *text, size_t length, bool scriptComponent) {
    const bool cut = length > pageReadLimit;
    // Reading a prefix keeps positions valid as indexes into the caller's text, and the limit of
    // 4,194,304 bytes keeps them well within an int.
    PageDefinitions definitions = PageParser(text, cut ? pageReadLimit : length).Run(scriptComponent);
    // Either cause sets the flag: text beyond the read limit, or a full list reported by the
    // parser.
    definitions.cut = definitions.cut || cut;
    return definitions;
}
