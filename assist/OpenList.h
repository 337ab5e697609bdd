// What an open completion list means for a typed character. The editing
// component hears of the character after the plug-in and then searches the
// open list for the text typed since the list's start.
#pragma once

#include <string>

#include "assist/ShownList.h"
#include "platform/EditorView.h"

enum class OpenList {
    none,
    oursCloses,  // ours, and no entry goes on with the text: as good as closed
    ours,        // ours, which stays
    theirs,      // the editor's own word list or another plug-in's
};

// Ours is the list that started where ours did, with our separator, which
// the editor sets back to a space before each list of its own. typed
// receives, for a list of ours, the text the component will search it for.
OpenList ClassifyOpenList(const EditorView &view, const ShownList &shown, std::string &typed);

// Our list stays and the editor deals with the typed character, apart from
// two that end what the list was for: a ">" ends the tag, and a word that is
// now one entry whole, which no other goes on from, is finished, so the next
// Enter is a line break again.
void TypeIntoOurList(const EditorView &view, const ShownList &shown, const std::string &typed, int ch);
