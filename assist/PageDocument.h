// The definitions of the page a view shows, read through its document.
#pragma once

#include <cstddef>
#include <string>

#include "assist/PageFunctions.h"
#include "platform/ILexer.h"

enum : size_t {
    // Bytes of a page re-read on every key that may offer the cfscript
    // keywords; a longer page adds no names of its own to that list.
    keystrokeReadLimit = 64u << 10,
};

// The page's definitions, reading at most pageReadLimit bytes of it; none
// without a document.
PageDefinitions ReadPageDefinitions(IDocument *document);

// The names of the page's functions, each once, separated by spaces, for a
// page of at most keystrokeReadLimit bytes; empty for a longer one.
std::string PageFunctionNames(IDocument *document);
