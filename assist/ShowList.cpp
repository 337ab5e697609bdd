/*
 * Checks what is typed before the caret against a candidate list, shows the list through the
 * editor component, then hands the same text, caret and separator to the remembered list, if there
 * is one.
 */
#include "assist/ShowList.h"

#include "assist/AssistState.h"
#include "assist/ListEntry.h"
#include "assist/ShownList.h"

namespace {

enum : int { typedRoom = 64 };

}  // namespace

int ReadTyped(const EditorView &view, int start, int caret, char *text, int room) {
    text[0] = '\0';
    // One byte of room is kept for the terminator: with room 64, 63 characters are read and 64
    // give 0.
    if (start < 0 || caret < start || static_cast<long long>(caret) - start > room - 1)
        return 0;
    const int length = caret - start;
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<char>(view.GetCharAt(start + i));
    text[length] = '\0';
    return length;
}

void ShowList(const CaretContext &ctx, int typed, const char *text) {
    if (!ctx.assist.settings.completionLists || !text || !*text)
        return;
    if (typed > 0) {
        ListEntries entries;
        char word[typedRoom];
        const int length = ReadTyped(ctx.view, ctx.caretPos - typed, ctx.caretPos, word, typedRoom);
        try {
            entries.Assign(text, listSeparator);
        } catch (...) {
            return;
        }
        // A list the component would hide at once would only take the place
        // of the editor's word list.
        if (length != typed || !entries.Finds(word, static_cast<size_t>(length)) ||
            entries.FinishedBy(word, static_cast<size_t>(length)))
            return;
    }
    ctx.view.AutoCSetIgnoreCase(true);
    // Must precede AutoCShow, which splits text at this separator.
    ctx.view.AutoCSetSeparator(listSeparator);
    ctx.view.AutoCShow(typed, text);
    if (ctx.shownList)
        ctx.shownList->Remember(ctx.caretPos, typed, text, listSeparator);
}
