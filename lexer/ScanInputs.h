// What a run of the styling engine reads besides the document: the keyword
// sets the host sent, by their roles, the reference database, and where the
// caller keeps the tag sets' answers from run to run. The engine keeps no
// pointer to any of them after the run.
#pragma once

#include "platform/WordList.h"

class TagNameMemo;
struct sqlite3;

struct ScanInputs {
    const WordList *htmlTagNames;     // keyword set 0
    const WordList *cfTagNames;       // keyword set 1
    const WordList *cfScriptWords;    // keyword set 2
    const WordList *scriptWords;      // keyword set 5
    const WordList *queryWords;       // keyword set 6
    const WordList *styleSheetWords;  // keyword set 7
    sqlite3 *database;                // null when none is open
    TagNameMemo *tagNames = nullptr;  // null: the run keeps its own
};
