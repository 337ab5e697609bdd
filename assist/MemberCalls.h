// Member functions, as modern CFML calls them: after "expression." the list
// offers the receiver's methods instead of the global names, and
// "receiver.method(" shows the member signature, without the receiver. When
// the page does not make the receiver's type plain and several types have
// the method, each type's signature is one tip of several, cycled with the
// tip's arrows.
#pragma once

#include "assist/CaretContext.h"
#include "platform/EditorView.h"

struct AssistState;

// The member tips of the call shown last, while the user may cycle them.
class MemberTipChoices {
public:
    enum : int { room = 8 };

    void Forget() { count = 0; }
    // shownAt: where the editor says the tip starts (the caret when shown).
    void Keep(HWND view, int callStart, int shownAt, const int *forms, int formCount);
    // The next (direction 1) or previous (-1) form, and its place among them;
    // false when these choices are not for the tip shown at shownAt in view.
    bool Step(HWND fromView, int shownAt, int direction, int &form, int &place, int &total);
    // The tip was shown again; the editor now starts it at shownAt.
    void ShownAgain(int at) { shownAt = at; }
    int CallStart() const { return callStart; }

private:
    HWND view = nullptr;
    int callStart = -1;
    int shownAt = -1;
    int forms[room] = {};
    int count = 0;
    int current = 0;
};

// Whether the word at wordStart is a method: a "." stands right before it,
// after something that ends an expression.
bool FollowsMemberDot(const EditorView &view, int wordStart);

// The caret's word follows "expression.": the receiver's methods that the
// engines written for have, each once. true when the word is a method's
// place, whether or not a list was shown, so that no global names follow.
bool OfferMemberMethods(const CaretContext &ctx);

// "(" after "receiver.name": the member signature of name for the
// receiver's type, or one tip per type having name. false when no type has
// such a method.
bool ShowMemberTip(const CaretContext &ctx, int wordStart, const char *name);

// SCN_CALLTIPCLICK in a view: position 1 is the up arrow, 2 the down arrow.
// assist: the tips followed, the shown one among them, and the switches.
void CycleMemberTip(MemberTipChoices &choices, AssistState &assist, const HostWindow &host, HWND from, int position);
