/*
 * Works out a tag's role from its lower-cased name: the void-tag lists decide whether it encloses
 * content, and exact compares decide the rest.
 */
#include "lexer/TagRoles.h"

#include <cstring>

#include "lexer/Vocabulary.h"
#include "lexer/VoidTags.h"

TagRole CfTagRole(const char *name) {
    TagRole role;
    role.encloses = !IsCfVoidTag(name);
    // cfif both encloses and holds an expression; cfset, cfelseif and cfreturn hold one too but
    // are void, so they leave the fold level alone.
    role.expression = std::strcmp(name, CfSetName) == 0 || std::strcmp(name, CfIfName) == 0 ||
                      std::strcmp(name, CfElseIfName) == 0 || std::strcmp(name, CfReturnName) == 0;
    if (std::strcmp(name, CfQueryName) == 0)
        role.region = TagRegion::query;
    else if (std::strcmp(name, CfOutputName) == 0)
        role.region = TagRegion::output;
    else if (std::strcmp(name, CfScriptName) == 0)
        role.region = TagRegion::cfScript;
    return role;
}

TagRole HtmlTagRole(const char *name) {
    TagRole role;
    role.encloses = !IsHtmlVoidTag(name);
    if (std::strcmp(name, ScriptName) == 0)
        role.region = TagRegion::script;
    else if (std::strcmp(name, StyleName) == 0)
        role.region = TagRegion::styleSheet;
    return role;
}
