// What a page defines itself: its component or interface with its
// properties, its functions (the <cffunction> tag with its <cfargument>s,
// and "function name(...)" in cfscript and script components) and its
// <cfquery name="..."> blocks, in document order with the depth at which
// the code nests them. Comments and strings that only look like
// definitions define nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum : size_t {
    // Bytes of a page ever read for its definitions: a definition further
    // down is not found, and the read stays within a few milliseconds.
    pageReadLimit = 4u << 20,
    // Definitions kept; a generated page of more stops there.
    pageDefinitionLimit = 20000,
};

struct PageArgument {
    std::string name;
    std::string type;          // as written; empty when none is
    bool required = false;     // "required" in script, required="true" or "yes" in the tag
    std::string defaultValue;  // as written, quotes included
};

struct PageDefinition {
    enum class Kind { Component, Interface, Property, Function, Query };
    Kind kind = Kind::Function;
    std::string name;          // as written
    std::string type;          // a function's return type, a property's type; empty when not written
    std::string access;        // public, private, package or remote, when written
    std::string extends;       // a component's or interface's extends, when written
    int position = 0;          // the name's first byte (a component: its keyword or tag)
    int depth = 0;             // 0 at the page's level, one more inside each enclosing definition
    std::vector<PageArgument> arguments;
};

struct PageDefinitions {
    std::vector<PageDefinition> items;
    // The text read stopped at pageReadLimit or pageDefinitionLimit.
    bool cut = false;

    // The first function of that name (case ignored, as CFML ignores it); null for none.
    const PageDefinition *FindFunction(const char *lowerName) const;
};

// text holds the page's first length bytes. scriptComponent: the page is a
// component in script syntax, cfscript from its first byte.
PageDefinitions ParsePageDefinitions(const char *text, size_t length, bool scriptComponent);

// ASCII lower case, as names are compared.
std::string LowerName(const std::string &name);
