// What the word at the caret refers to, for going to its definition: a
// function the page may define, a component (after "new", in
// createObject("component", "...") or in extends="..."), or a custom tag
// (<cf_name>), read from the caret's line alone.
#pragma once

#include <string>
#include <vector>

struct DefinitionTarget {
    enum class Kind { None, Function, Component, CustomTag };
    Kind kind = Kind::None;
    // As written: the function's name, the component's dotted path, the
    // custom tag's name without "cf_".
    std::string name;
};

// line holds length bytes; caret is an offset in it (the caret in or just
// after the word).
DefinitionTarget DefinitionAt(const char *line, int length, int caret);

// The file a component or custom tag names, as parts of a path below the
// page's folder: "shop.Cart" gives "shop", "Cart.cfc"; a custom tag
// "header" gives "header.cfm". Empty for a name that could lead anywhere
// else: an empty part, "." or "..", a drive or a separator, characters no
// file name holds.
std::vector<std::string> DefinitionFileParts(const DefinitionTarget &target);
