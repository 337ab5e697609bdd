#include "platform/EditorView.h"

#include <algorithm>

LRESULT EditorView::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(handle, message, wParam, lParam);
}

int EditorView::GetCharAt(int position) const {
    return static_cast<int>(Send(SCI_GETCHARAT, static_cast<WPARAM>(position)));
}

int EditorView::GetCurrentPos() const {
    return static_cast<int>(Send(SCI_GETCURRENTPOS));
}

int EditorView::GetStyleAt(int position) const {
    return static_cast<int>(Send(SCI_GETSTYLEAT, static_cast<WPARAM>(position)));
}

int EditorView::GetLineState(int line) const {
    return static_cast<int>(Send(SCI_GETLINESTATE, static_cast<WPARAM>(line)));
}

void EditorView::AutoCShow(int typedLength, const char *list) const {
    Send(SCI_AUTOCSHOW, static_cast<WPARAM>(typedLength), reinterpret_cast<LPARAM>(list));
}

bool EditorView::AutoCActive() const {
    return Send(SCI_AUTOCACTIVE) != 0;
}

void EditorView::AutoCSetSeparator(int separator) const {
    Send(SCI_AUTOCSETSEPARATOR, static_cast<WPARAM>(separator));
}

void EditorView::AutoCSetIgnoreCase(bool ignoreCase) const {
    Send(SCI_AUTOCSETIGNORECASE, ignoreCase ? 1 : 0);
}

int EditorView::LineFromPosition(int position) const {
    return static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<WPARAM>(position)));
}

EditorView HostWindow::GetCurrentScintilla() const {
    int which = 0;
    Send(NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&which));
    return EditorView(which == 0 ? scintillaMain : scintillaSecond);
}

void HostWindow::GetPluginsConfigDir(WCHAR *buffer, int size) const {
    if (!buffer || size <= 0)
        return;
    // Unanswered, the question leaves the buffer empty; an answer that fills
    // it without a terminator is cut off and would name another folder.
    buffer[0] = 0;
    Send(NPPM_GETPLUGINSCONFIGDIR, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    if (std::find(buffer, buffer + size, WCHAR(0)) == buffer + size)
        buffer[0] = 0;
    buffer[size - 1] = 0;
}

int HostWindow::GetCurrentBufferId() const {
    return static_cast<int>(Send(NPPM_GETCURRENTBUFFERID));
}

bool HostWindow::LanguageNameIs(int languageType, const char *name) const {
    enum : int { nameSize = 64 };
    // The host writes the whole name and takes no buffer size: ask its length first.
    const LRESULT length = Send(NPPM_GETLANGUAGENAME, static_cast<WPARAM>(languageType), 0);
    if (length <= 0 || length >= nameSize)
        return false;
    WCHAR buffer[nameSize] = {};
    Send(NPPM_GETLANGUAGENAME, static_cast<WPARAM>(languageType), reinterpret_cast<LPARAM>(buffer));
    buffer[nameSize - 1] = 0;
    int i = 0;
    for (; name[i]; ++i) {
        if (buffer[i] != static_cast<WCHAR>(static_cast<unsigned char>(name[i])))
            return false;
    }
    return buffer[i] == 0;
}
