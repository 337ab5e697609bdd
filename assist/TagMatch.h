// Matching tags: while the caret is in the name of an opening or closing tag
// with content, that name and its partner's are marked with the editor's
// own tag-match indicator, so that they look as the editor's matching tags
// do in HTML and follow the user's theme. Tags are paired by the styles
// the lexer wrote (a tag in a comment or string is none), by name, nesting
// counted; an unmatched tag marks nothing.
#pragma once

#include <vector>

#include "platform/EditorView.h"
#include "platform/ILexer.h"

enum : int {
    // The editor's indicator for matching tags (Global Styles, "Tags match
    // highlighting").
    tagMatchIndicator = 27,
    // The one used where the editor hands out none (before 8.5.6): in the
    // component's range for containers (from 8), above the editor's link
    // marks (8) and below its own ones (21 to 31), which its tag matching,
    // smart highlighting and search marks never touch; later editors hand
    // out from this range too.
    tagMatchFallbackIndicator = 20,
    // The indicator messages that say how one is drawn: style, colour,
    // alphas and whether under the text, as get and set pairs.
    indicatorLookCount = 5,
    // How far from the tag its partner is looked for, in bytes, and in
    // how large pieces the text is read. The reach alone bounds the work (a
    // search to its end takes well under a millisecond, bench/), so whether
    // a partner is found depends on the text only, never on the machine's
    // load.
    tagMatchReach = 128 * 1024,
    tagMatchPiece = 16 * 1024,
};

struct TagPair {
    int nameStart = 0, nameEnd = 0;
    int partnerStart = 0, partnerEnd = 0;
};

// The pair for the caret at caret, false when the caret is in no tag name,
// the tag encloses nothing, or no partner is found within the bounds.
bool FindTagPair(IDocument *document, int caret, int length, TagPair &pair);

// The marks of ours in the documents, kept from one caret move to the next.
class TagMatchMarks {
public:
    // After a caret move in a view of a ColdFusion document (bufferId):
    // marks the pair, after clearing what was marked before in that document.
    void MatchAtCaret(const EditorView &view, IDocument *document, int bufferId);
    // The editor's own tag matching clears its indicator in every document
    // on each SCN_UPDATEUI, after the plug-ins have seen it, so marks drawn
    // with it would not stay. Where the editor hands out indicators (8.5.6
    // on), one of them is used instead; elsewhere (0)
    // tagMatchFallbackIndicator. Either is drawn as the editor's own is at
    // the time of drawing.
    void UseIndicator(int indicator) { ownIndicator = indicator; }
    // Forgets what was marked, without touching any document.
    void Forget();
    // Clears what was marked in the view's document (bufferId), as when the
    // user turns the highlighting off.
    void Clear(const EditorView &view, int bufferId);
    // Whether a document still holds marks of ours (one not in front when
    // the highlighting was turned off), to be cleared when it is shown.
    bool AnyLeft() const { return !markedBuffers.empty(); }
    bool Marked(int bufferId) const;

private:
    // What is marked now, so that a caret move within the same name sends nothing.
    struct Mark {
        HWND view = nullptr;
        int bufferId = 0;
        int length = -1;
        TagPair pair;
    };

    int Indicator() const { return ownIndicator > 0 ? ownIndicator : tagMatchFallbackIndicator; }
    void CopyLook(const EditorView &view) const;
    void Unmark(int bufferId);

    // The documents with marks of ours: each caret move there clears them first.
    std::vector<int> markedBuffers;
    Mark marked;
    // One the editor handed out, or 0 where it hands out none.
    int ownIndicator = 0;
};
