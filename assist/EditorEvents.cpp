#include "assist/EditorEvents.h"

#include "assist/AssistSettings.h"
#include "assist/TagCloser.h"
#include "assist/TagMatch.h"
#include "assist/TipArgument.h"
#include "lexer/LanguageData.h"

namespace {

// The focused view, when it shows the document the lexer styled last.
bool ColdFusionView(const HostWindow &host, EditorView &view, int &bufferId) {
    const LanguageData *language = LanguageData::Instance();
    bufferId = language->host.GetCurrentBufferId();
    if (bufferId == 0 || bufferId != language->styledBufferId || !language->lastDocument)
        return false;
    view = host.GetCurrentScintilla();
    return view.handle != nullptr;
}

}  // namespace

void AfterCharAdded(const HostWindow &host, int ch) {
    if (ch == '\r' || ch == '\n')
        return;
    EditorView view;
    int bufferId = 0;
    if (!ColdFusionView(host, view, bufferId))
        return;
    if (settings.closeTags)
        CloseTypedTag(view, ch);
    FollowTipArgument(view, bufferId);
}

void HandleUpdateUI(const HostWindow &host, HWND from, int updated) {
    if (!(updated & SC_UPDATE_SELECTION))
        return;
    EditorView view;
    int bufferId = 0;
    if (!ColdFusionView(host, view, bufferId) || view.handle != from)
        return;
    FollowTipArgument(view, bufferId);
    if (settings.matchTags)
        MatchTagsAtCaret(view, bufferId);
}

void ClearMatchingTags(const HostWindow &host) {
    EditorView view;
    int bufferId = 0;
    if (ColdFusionView(host, view, bufferId))
        ClearTagMatch(view, bufferId);
}
