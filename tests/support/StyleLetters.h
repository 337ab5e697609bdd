// One letter per style, so that expected styles can be written under a
// fixture's text, one letter per byte.
#pragma once

#include <string>
#include <vector>

//   .  Default            h  HtmlTag         c  CfTag
//   d  DoubleQuoted       s  SingleQuoted    m  Comment
//   b  BlockComment       C  CfComment       e  Expression
//   k  CfScriptKeyword    A  KnownAttribute  u  UnknownAttribute
//   q  QueryKeyword       j  ScriptKeyword   y  StyleSheetKeyword
// Any other style shows as '?'.
char StyleLetter(int style);
int StyleFromLetter(char letter);  // -1 for an unknown letter
std::string StyleLetters(const std::vector<unsigned char> &styles);
