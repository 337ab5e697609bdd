// The markup context a run of the styling engine leaves for its caller: the
// string and expression flags at the end of the range, the latest tag, and
// (scan-only runs) the tags opened and not yet closed. Every run resets it.
#pragma once

struct ScanState {
    enum : int {
        nameSize = 100,          // 99 characters and the terminator
        openTagNamesSize = 512,  // 511 characters and the terminator
        openTagPlaces = 25,
    };

    int inExpressionTag = 0;
    unsigned char inSingleQuote = 0;
    unsigned char inDoubleQuote = 0;
    unsigned char inAttributeQuote = 0;  // double-quoted value of a ColdFusion tag
    unsigned char inHashExpression = 0;
    unsigned char closingTag = 0;        // latest tag start was "</"
    unsigned char openingTag = 0;        // latest tag start was "<" without "/"; kept past ">"
    int styleBeforeHash = 0;
    int styleBeforeSingleQuote = 0;
    int styleBeforeDoubleQuote = 0;      // 0 while no such string is open
    int styleBeforeAttributeQuote = 0;   // 0 while no such string is open
    char cfTagName[nameSize] = {};
    char htmlTagName[nameSize] = {};
    // The open-tag list; see OpenTagList.h for how it is kept and read.
    char openTagNames[openTagNamesSize] = {};
    int openTagOffsets[openTagPlaces] = {};
    int openTagCount = 0;
};
