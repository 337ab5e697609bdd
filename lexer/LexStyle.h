// The style numbers the lexer writes into the document. The editing assistant
// reads the same numbers back, so they never change.
#pragma once

enum LexStyle : int {
    Default = 0,
    HtmlTag = 1,
    CfTag = 2,
    DoubleQuoted = 6,
    SingleQuoted = 7,
    Comment = 9,
    BlockComment = 10,
    CfComment = 12,
    Expression = 13,
    CfScriptKeyword = 14,
    KnownAttribute = 15,
    UnknownAttribute = 16,
    QueryKeyword = 21,
    ScriptKeyword = 22,
    StyleSheetKeyword = 23,
};

// Styles are five bits wide: the cursor is made with this mask, and stored
// styles are read back through it.
enum : int { StyleMask = 31 };

// A style taken back from a stored line state. A line may still hold the
// state another lexer left there before the document became ColdFusion, so
// only the lexer's own styles are resumed; anything else resumes as Default.
inline int OwnStyleOrDefault(int style) {
    switch (style) {
    case HtmlTag: case CfTag: case DoubleQuoted: case SingleQuoted: case Comment: case BlockComment:
    case CfComment: case Expression: case CfScriptKeyword: case KnownAttribute: case UnknownAttribute:
    case QueryKeyword: case ScriptKeyword: case StyleSheetKeyword:
        return style;
    default:
        return Default;
    }
}
