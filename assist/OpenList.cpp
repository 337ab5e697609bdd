#include "assist/OpenList.h"

namespace {

// The text the component will search our open list for; false when the
// caret stands before the list's word or too far past it to begin any entry.
bool TypedSinceListStart(const EditorView &view, const ShownList &shown, std::string &typed) {
    const int from = shown.WordStart();
    const int caret = view.GetCurrentPos();
    if (from < 0 || caret < from || static_cast<size_t>(caret - from) > shown.LongestEntry())
        return false;
    const size_t length = static_cast<size_t>(caret - from);
    typed.assign(length, '\0');
    for (size_t i = 0; i < length; ++i)
        typed[i] = static_cast<char>(view.GetCharAt(from + static_cast<int>(i)));
    return true;
}

}  // namespace

OpenList ClassifyOpenList(const EditorView &view, const ShownList &shown, std::string &typed) {
    if (!view.AutoCActive())
        return OpenList::none;
    if (!shown.Remembered() || view.AutoCPosStart() != shown.Start() ||
        view.AutoCGetSeparator() != static_cast<unsigned char>(shown.Separator()))
        return OpenList::theirs;
    if (!TypedSinceListStart(view, shown, typed) || !shown.Finds(typed.data(), typed.size()))
        return OpenList::oursCloses;
    return OpenList::ours;
}

void TypeIntoOurList(const EditorView &view, const ShownList &shown, const std::string &typed, int ch) {
    if (ch == '>' || shown.FinishedBy(typed.data(), typed.size()))
        view.Send(SCI_AUTOCCANCEL);
}

