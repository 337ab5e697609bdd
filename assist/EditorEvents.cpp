#include "assist/EditorEvents.h"

#include "assist/TagCloser.h"
#include "assist/ViewDocument.h"

namespace {

// The focused view, when this plug-in's lexer styles its document; the
// host's buffer ID tells that document from others between notifications.
bool ColdFusionView(const HostWindow &host, EditorView &view, IDocument *&document, int &bufferId) {
    view = host.GetCurrentScintilla();
    document = view.handle ? AskViewDocument(view).document : nullptr;
    if (!document)
        return false;
    bufferId = static_cast<int>(host.Send(NPPM_GETCURRENTBUFFERID));
    return true;
}

}  // namespace

void AfterCharAdded(AssistState &assist, const HostWindow &host, int ch) {
    // Most characters have nothing to follow up: then nothing is asked.
    const bool closes = assist.settings.closeTags && ch == '>';
    if (ch == '\r' || ch == '\n' || (!closes && !assist.tips.Any()))
        return;
    EditorView view;
    IDocument *document = nullptr;
    int bufferId = 0;
    if (!ColdFusionView(host, view, document, bufferId))
        return;
    if (closes)
        CloseTypedTag(view, document, ch);
    assist.tips.Follow(view, document, bufferId);
}

void HandleUpdateUI(AssistState &assist, const HostWindow &host, HWND from, int updated) {
    // With nothing to follow and the highlighting off, nothing is asked.
    if (!(updated & SC_UPDATE_SELECTION) || (!assist.settings.matchTags && !assist.tips.Any()))
        return;
    EditorView view;
    IDocument *document = nullptr;
    int bufferId = 0;
    if (!ColdFusionView(host, view, document, bufferId) || view.handle != from)
        return;
    assist.tips.Follow(view, document, bufferId);
    if (assist.settings.matchTags)
        assist.tagMarks.MatchAtCaret(view, document, bufferId);
}

void ClearMatchingTags(TagMatchMarks &marks, const HostWindow &host) {
    EditorView view;
    IDocument *document = nullptr;
    int bufferId = 0;
    if (ColdFusionView(host, view, document, bufferId))
        marks.Clear(view, bufferId);
}

void HandleBufferActivated(AssistState &assist, const HostWindow &host) {
    if (assist.settings.matchTags || !assist.tagMarks.AnyLeft())
        return;
    ClearMatchingTags(assist.tagMarks, host);
}
