#include "assist/TipArgument.h"

#include <cstring>

#include "assist/EditorText.h"

namespace {

struct TrackedTip {
    HWND view = nullptr;
    int bufferId = 0;
    int position = -1;
    // Where the editor says the tip starts: the caret when it was shown.
    int shownAt = -1;
    int count = 0;
    int starts[tipParameterRoom] = {};
    int ends[tipParameterRoom] = {};
    // The parameter highlighted now; -1 for none.
    int highlighted = -1;
};

TrackedTip tracked;

bool IsOpening(char c) {
    return c == '(' || c == '[' || c == '{';
}

bool IsClosing(char c) {
    return c == ')' || c == ']' || c == '}';
}

void Highlight(const EditorView &view, int index) {
    if (index == tracked.highlighted)
        return;
    tracked.highlighted = index;
    if (index >= 0 && index < tracked.count)
        view.Send(SCI_CALLTIPSETHLT, static_cast<WPARAM>(tracked.starts[index]),
            static_cast<LPARAM>(tracked.ends[index]));
    else
        view.Send(SCI_CALLTIPSETHLT, 0, 0);  // past the last parameter: none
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

int ArgumentIndex(const char *call, int length) {
    int index = 0;
    int depth = 0;
    char quote = 0;
    for (int i = 0; i < length; ++i) {
        const char c = call[i];
        if (quote) {
            // A doubled quote inside a string is the quote itself, and reads
            // here as the string closed and opened again.
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (IsOpening(c)) {
            ++depth;
        } else if (IsClosing(c)) {
            if (depth == 0)
                return -1;
            --depth;
        } else if (c == ',' && depth == 0) {
            ++index;
        }
    }
    return index;
}

void TrackFunctionTip(const EditorView &view, int position, const char *text) {
    tracked = TrackedTip();
    tracked.view = view.handle;
    tracked.position = position;
    tracked.shownAt = position;
    tracked.count = TipParameterSpans(text, tracked.starts, tracked.ends);
    Highlight(view, 0);
}

void ReplaceTrackedTip(const EditorView &view, int shownAt, const char *text) {
    if (tracked.position < 0 || view.handle != tracked.view)
        return;
    tracked.shownAt = shownAt;
    tracked.count = TipParameterSpans(text, tracked.starts, tracked.ends);
    tracked.highlighted = -1;
}

void FollowTipArgument(const EditorView &view, IDocument *document, int bufferId) {
    if (tracked.position < 0)
        return;
    if (tracked.bufferId == 0)
        tracked.bufferId = bufferId;
    // Another view or document: the tip there is not this one's business.
    if (view.handle != tracked.view || bufferId != tracked.bufferId)
        return;
    // The editor hides tips itself (a click, most keys), or another showed its own.
    if (view.Send(SCI_CALLTIPACTIVE) == 0 || view.Send(SCI_CALLTIPPOSSTART) != tracked.shownAt) {
        ForgetTrackedTip();
        return;
    }
    const int caret = view.GetCurrentPos();
    int index = -1;
    if (caret >= tracked.position && caret - tracked.position <= tipCallRoom) {
        char call[tipCallRoom + 1];
        const int length = ReadText(document, tracked.position, caret, call);
        index = ArgumentIndex(call, length);
    }
    if (index < 0) {
        view.Send(SCI_CALLTIPCANCEL);
        ForgetTrackedTip();
        return;
    }
    Highlight(view, index);
}

bool TipTracked() {
    return tracked.position >= 0;
}

void ForgetTrackedTip() {
    tracked = TrackedTip();
}
