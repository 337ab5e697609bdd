#include "platform/EditorView.h"

#include <algorithm>
#include <cmath>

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

int EditorView::AutoCPosStart() const {
    return static_cast<int>(Send(SCI_AUTOCPOSSTART));
}

void EditorView::AutoCSetSeparator(int separator) const {
    Send(SCI_AUTOCSETSEPARATOR, static_cast<WPARAM>(separator));
}

int EditorView::AutoCGetSeparator() const {
    return static_cast<int>(Send(SCI_AUTOCGETSEPARATOR));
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

namespace {

// sRGB's linear light of one 8-bit channel.
double Linear(unsigned channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Below this relative luminance white text reads better than black.
const double darkLuminance = 0.179;

}  // namespace

bool HostWindow::ShowsDarkPage() const {
    if (Send(NPPM_ISDARKMODEENABLED) != 0)
        return true;
    // 0 is also what an editor that does not know the question answers, so a
    // black background cannot be told from no answer: it counts as none.
    const LRESULT background = Send(NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR);
    if (background <= 0 || background > 0xFFFFFF)
        return false;
    const unsigned colour = static_cast<unsigned>(background);
    const double luminance = 0.2126 * Linear(colour & 0xFF) + 0.7152 * Linear((colour >> 8) & 0xFF) +
                             0.0722 * Linear((colour >> 16) & 0xFF);
    return luminance < darkLuminance;
}
