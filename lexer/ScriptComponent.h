// Whether a document is a component written in script syntax (a .cfc file
// holding "component { ... }"), which is cfscript from its first character.
//
// Such a document, after white space, "//" and "/* */" comments and import
// statements, begins with "component" or "interface", optionally after
// "abstract" or "final", and the declaration's "{" follows within a few
// kilobytes with no "<", ">" or ";" before it. A document that starts with a
// tag, a ColdFusion comment or any other text is a page.
#pragma once

#include "platform/LexAccessor.h"

enum : int {
    scriptComponentLookLimit = 65536,  // bytes of the document ever read
    declarationBraceLimit = 4096,      // bytes after the word in which the "{" must come
};

// The answer, and the furthest position whose byte (or the document's end)
// it depended on: an edit after that position leaves the answer as it was.
struct ScriptComponentHead {
    bool component;
    int furthestRead;
};

ScriptComponentHead ReadScriptComponentHead(LexAccessor &accessor);

inline bool IsScriptComponent(LexAccessor &accessor) {
    return ReadScriptComponentHead(accessor).component;
}
