#include "assist/TipArgument.h"

#include <cstring>

namespace {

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

void TrackedTips::Highlight(const EditorView &view, Tip &tip, int index) {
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
int TrackedTips::ArgumentAtCaret(const Tip &tip, int caret, IDocument *document, bool beneath) {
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

void TrackedTips::Track(const EditorView &view, int position, const char *text) {
    if (depth > 0 && Top().view != view.handle)
        depth = 0;
    if (depth == tipNestingRoom) {
        std::memmove(tips, tips + 1, sizeof tips[0] * (tipNestingRoom - 1));
        --depth;
    }
    Tip &tip = tips[depth++];
    tip = Tip();
    tip.view = view.handle;
    tip.position = position;
    tip.posStart = view.Send(SCI_CALLTIPPOSSTART);
    tip.count = TipParameterSpans(text, tip.starts, tip.ends);
    std::strncpy(tip.text, text, sizeof tip.text - 1);
    Highlight(view, tip, 0);
}

void TrackedTips::Replace(const EditorView &view, int shownAt, const char *text) {
    if (depth == 0 || view.handle != Top().view)
        return;
    Tip &tip = Top();
    tip.posStart = shownAt;
    tip.count = TipParameterSpans(text, tip.starts, tip.ends);
    std::strncpy(tip.text, text, sizeof tip.text - 1);
    tip.highlighted = -1;
}

void TrackedTips::Follow(const EditorView &view, IDocument *document, int bufferId) {
    if (depth == 0)
        return;
    // Tips shown since the last call here are of the document typed in now.
    for (int i = 0; i < depth; ++i)
        if (tips[i].bufferId == 0)
            tips[i].bufferId = bufferId;
    Tip *tip = &Top();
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
        Forget();
        return;
    }
    const int caret = view.GetCurrentPos();
    int index = ArgumentAtCaret(*tip, caret, document);
    bool shownAgain = false;
    // Done with this call: the caret may still be among the arguments of one around it.
    while (index < 0 && --depth > 0) {
        tip = &Top();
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
        Forget();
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
