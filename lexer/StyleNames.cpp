/*
 * Answers a host's questions about styles from one constant table. The name and description
 * lookups share a linear search by style number, and the count is worked out from the same rows,
 * so a new row reaches all three without another edit.
 */
#include "lexer/StyleNames.h"

#include "lexer/LexStyle.h"

namespace {

struct NamedStyle {
    int style;
    const char *name;
    const char *description;
};

// Names as in data/Brindlewick.xml; a test holds the two together.
const NamedStyle namedStyles[] = {
    {Default, "DEFAULT", "Text outside any tag, comment or expression"},
    {HtmlTag, "HTML TAG", "HTML tag names and their brackets"},
    {CfTag, "CF TAG", "ColdFusion tag names and their brackets"},
    {DoubleQuoted, "DOUBLE QUOTED STRING", "Text in double quotes"},
    {SingleQuoted, "SINGLE QUOTED STRING", "Text in single quotes"},
    {Comment, "COMMENT", "HTML comments and line comments of scripts"},
    {BlockComment, "BLOCK COMMENT", "Block comments of scripts and style sheets"},
    {CfComment, "CF COMMENT", "ColdFusion comments"},
    {Expression, "EXPRESSION", "Expressions between # signs"},
    {CfScriptKeyword, "CFSCRIPT KEYWORD", "Keywords of cfscript blocks"},
    {KnownAttribute, "KNOWN ATTRIBUTE", "Attributes the reference database knows for the tag"},
    {UnknownAttribute, "UNKNOWN ATTRIBUTE", "Attributes the reference database does not know for the tag"},
    {QueryKeyword, "QUERY KEYWORD", "Keywords of cfquery blocks"},
    {ScriptKeyword, "SCRIPT KEYWORD", "Keywords of HTML script blocks"},
    {StyleSheetKeyword, "STYLESHEET KEYWORD", "Keywords of HTML style blocks"},
};

// The first row with the number wins, so a second row for the same style would never be seen.
const NamedStyle *Find(int style) {
    for (const NamedStyle &entry : namedStyles) {
        if (entry.style == style)
            return &entry;
    }
    // Both callers turn this null into an empty string, so a host gets a readable pointer for any
    // number, negative ones included.
    return nullptr;
}

}  // namespace

int NamedStyleCount() {
    int count = 0;
    for (const NamedStyle &entry : namedStyles) {
        // Highest number plus one, not the number of rows: styles 0, 1 and 5 would give 6. Rows
        // may therefore stand in any order and leave gaps.
        if (entry.style >= count)
            count = entry.style + 1;
    }
    return count;
}

const char *StyleName(int style) {
    const NamedStyle *entry = Find(style);
    return entry ? entry->name : "";
}

const char *StyleDescription(int style) {
    const NamedStyle *entry = Find(style);
    return entry ? entry->description : "";
}
