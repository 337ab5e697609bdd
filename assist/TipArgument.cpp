#include "assist/TipArgument.h"

#include <cstring>

#include "assist/FunctionTip.h"

namespace {

struct TrackedTip {
    HWND view = nullptr;
    int bufferId = 0;
    int position = -1;
    // Where the editor says the tip stands: the caret when it was shown.
    LRESULT posStart = -1;
    int count = 0;
    int starts[tipParameterRoom] = {};
    int ends[tipParameterRoom] = {};
    // The parameter highlighted now; -1 for none.
    int highlighted = -1;
    // To show it again once a call inside it is done.
    char text[functionTipCapacity] = {};
    // Taken down by a list shown over it: the component shows one of the
    // two at a time, and the call goes on beneath the list.
    bool hiddenByList = false;
};

// The tips of the calls the caret is in, the innermost last: only that one
// is on screen.
struct TrackedTips {
    TrackedTip tips[tipNestingRoom];
    int depth = 0;

    TrackedTip &Top() { return tips[depth - 1]; }
};

TrackedTips &Tracked() {
    static TrackedTips tracked;
    return tracked;
}

bool IsOpening(char c) {
    return c == '(' || c == '[' || c == '{';
}

bool IsClosing(char c) {
    return c == ')' || c == ']' || c == '}';
}

// Reads text as code: strings are stepped over (a doubled quote inside one
// reads as the string closed and opened again) and a double-byte character
// is taken whole, so that its second byte is never read as a bracket.
// visit(position, byte) sees every other byte; false from it ends the walk.
template <class Visit>
void WalkCode(const char *text, int length, const LexAccessor *leadBytes, Visit visit) {
    char quote = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (leadBytes && leadBytes->IsLeadByte(c)) {
            ++i;
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (!visit(i, c)) {
            return;
        }
    }
}

void Highlight(const EditorView &view, TrackedTip &tip, int index) {
    if (index == tip.highlighted)
        return;
    tip.highlighted = index;
    if (index >= 0 && index < tip.count)
        view.Send(SCI_CALLTIPSETHLT, static_cast<WPARAM>(tip.starts[index]), static_cast<LPARAM>(tip.ends[index]));
    else
        view.Send(SCI_CALLTIPSETHLT, 0, 0);  // past the last parameter: none
}

// The argument the caret is in, -1 when it is not inside the tip's call.
// A tip beneath another was not looked at while that one was shown: its
// call must still begin where it did.
int ArgumentAtCaret(const TrackedTip &tip, int caret, IDocument *document, bool beneath = false) {
    if (!document || tip.position < 1 || caret < tip.position || caret - tip.position > tipCallRoom)
        return -1;
    LexAccessor accessor(document);
    if (caret > accessor.Length() || (beneath && accessor[tip.position - 1] != '('))
        return -1;
    char call[tipCallRoom];
    const int length = caret - tip.position;
    for (int i = 0; i < length; ++i)
        call[i] = accessor[tip.position + i];
    return ArgumentIndex(call, length, &accessor);
}

}  // namespace

int TipParameterSpans(const char *text, int starts[tipParameterRoom], int ends[tipParameterRoom]) {
    // The parameters end at the last ")": a note may follow it.
    const char *open = std::strchr(text, '(');
    const char *close = std::strrchr(text, ')');
    if (!open || !close || close < open)
        return 0;
    const int last = static_cast<int>(close - text);
    int start = static_cast<int>(open - text) + 1;
    int count = 0;
    while (start < last && count < tipParameterRoom) {
        const char *comma = std::strstr(text + start, ", ");
        const int end = comma && comma - text < last ? static_cast<int>(comma - text) : last;
        starts[count] = start;
        ends[count] = end;
        ++count;
        start = end + 2;
    }
    return count;
}

int ArgumentIndex(const char *call, int length, const LexAccessor *leadBytes) {
    int index = 0;
    int depth = 0;
    bool closed = false;
    WalkCode(call, length, leadBytes, [&](int, char c) {
        if (IsOpening(c)) {
            ++depth;
        } else if (IsClosing(c)) {
            if (depth == 0) {
                closed = true;
                return false;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            ++index;
        }
        return true;
    });
    return closed ? -1 : index;
}

int OpenParentheses(const char *text, int length, const LexAccessor *leadBytes, int *positions, int room) {
    // Every bracket open at a point, innermost last; deeper ones are counted only.
    enum : int { bracketRoom = 64 };
    int opened[bracketRoom];
    char kinds[bracketRoom];
    int depth = 0;
    WalkCode(text, length, leadBytes, [&](int at, char c) {
        if (IsOpening(c)) {
            if (depth < bracketRoom) {
                opened[depth] = at;
                kinds[depth] = c;
            }
            ++depth;
        } else if (IsClosing(c) && depth > 0) {
            --depth;
        }
        return true;
    });
    if (depth > bracketRoom)
        depth = bracketRoom;
    int count = 0;
    for (int level = 0; level < depth; ++level) {
        if (kinds[level] != '(' || room <= 0)
            continue;
        if (count == room) {
            std::memmove(positions, positions + 1, sizeof *positions * static_cast<size_t>(room - 1));
            --count;
        }
        positions[count++] = opened[level];
    }
    return count;
}

void TrackFunctionTip(const EditorView &view, int position, const char *text) {
    TrackedTips &tracked = Tracked();
    if (tracked.depth > 0 && tracked.Top().view != view.handle)
        tracked.depth = 0;
    if (tracked.depth == tipNestingRoom) {
        std::memmove(tracked.tips, tracked.tips + 1, sizeof tracked.tips[0] * (tipNestingRoom - 1));
        --tracked.depth;
    }
    TrackedTip &tip = tracked.tips[tracked.depth++];
    tip = TrackedTip();
    tip.view = view.handle;
    tip.position = position;
    tip.posStart = view.Send(SCI_CALLTIPPOSSTART);
    tip.count = TipParameterSpans(text, tip.starts, tip.ends);
    std::strncpy(tip.text, text, sizeof tip.text - 1);
    Highlight(view, tip, 0);
}

void ReplaceTrackedTip(const EditorView &view, int shownAt, const char *text) {
    TrackedTips &tracked = Tracked();
    if (tracked.depth == 0 || view.handle != tracked.Top().view)
        return;
    TrackedTip &tip = tracked.Top();
    tip.posStart = shownAt;
    tip.count = TipParameterSpans(text, tip.starts, tip.ends);
    std::strncpy(tip.text, text, sizeof tip.text - 1);
    tip.highlighted = -1;
}

void FollowTipArgument(const EditorView &view, IDocument *document, int bufferId) {
    TrackedTips &tracked = Tracked();
    if (tracked.depth == 0)
        return;
    // Tips shown since the last call here are of the document typed in now.
    for (int i = 0; i < tracked.depth; ++i)
        if (tracked.tips[i].bufferId == 0)
            tracked.tips[i].bufferId = bufferId;
    TrackedTip *tip = &tracked.Top();
    // Another view or document: the tip there is not this one's business.
    if (view.handle != tip->view || bufferId != tip->bufferId)
        return;
    const bool showing = view.Send(SCI_CALLTIPACTIVE) != 0;
    if (!showing && view.Send(SCI_AUTOCACTIVE) != 0) {
        tip->hiddenByList = true;
        return;
    }
    // The editor hides tips itself (a click, most keys), or another showed its own.
    if (showing ? view.Send(SCI_CALLTIPPOSSTART) != tip->posStart : !tip->hiddenByList) {
        ForgetTrackedTip();
        return;
    }
    const int caret = view.GetCurrentPos();
    int index = ArgumentAtCaret(*tip, caret, document);
    bool shownAgain = false;
    // Done with this call: the caret may still be among the arguments of one around it.
    while (index < 0 && --tracked.depth > 0) {
        tip = &tracked.Top();
        if (tip->view != view.handle || tip->bufferId != bufferId)
            break;
        index = ArgumentAtCaret(*tip, caret, document, true);
        shownAgain = index >= 0;
    }
    // Once the list over it is gone, the tip of the call the caret is in comes back.
    if (index >= 0 && tip->hiddenByList && !showing)
        shownAgain = true;
    if (index < 0) {
        view.Send(SCI_CALLTIPCANCEL);
        ForgetTrackedTip();
        return;
    }
    if (shownAgain) {
        view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(tip->position), reinterpret_cast<LPARAM>(tip->text));
        tip->posStart = view.Send(SCI_CALLTIPPOSSTART);
        tip->hiddenByList = false;
        tip->highlighted = -1;  // a tip shown anew highlights nothing
    }
    Highlight(view, *tip, index);
}

bool TipTracked() {
    return Tracked().depth > 0;
}

void ForgetTrackedTip() {
    Tracked().depth = 0;
}
