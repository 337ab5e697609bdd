/*
 * Takes the caret from a name on a ColdFusion page to the place that defines it. GoToDefinition
 * reads the text around the caret and lets DefinitionAt decide what is named there. A function is
 * looked up in the page itself; a component or custom tag becomes a path below the page's folder,
 * which the host is asked to open. When the target is not found, the caret stays where it is and
 * the status bar says why.
 */
#include "plugin/GoToDefinition.h"

#include <string>

#include "assist/DefinitionTarget.h"
#include "assist/EditorText.h"
#include "assist/PageDocument.h"
#include "assist/ViewDocument.h"
#include "plugin/DefinitionFile.h"
#include "plugin/PluginObjects.h"

namespace {

// Characters of the caret's line read on either side of the caret.
constexpr int lineReach = 2048;
// The host's longest path, in characters.
constexpr int folderRoom = 1024;

// The status bar's first field; names are shown as far as they are ASCII.
void Say(const HostWindow &host, const std::string &text) {
    WideText wide;
    // Works byte by byte, so a UTF-8 letter of two bytes shows as two question marks.
    for (char c : text)
        wide += static_cast<unsigned char>(c) < 0x80 ? static_cast<WCHAR>(c) : static_cast<WCHAR>('?');
    host.Send(NPPM_SETSTATUSBAR, STATUSBAR_DOC_TYPE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void MoveTo(const EditorView &view, int position) {
    view.Send(SCI_GOTOPOS, static_cast<WPARAM>(position));
    view.Send(SCI_GRABFOCUS);
}

WideText PageFolder(const HostWindow &host) {
    WCHAR folder[folderRoom] = {};
    host.Send(NPPM_GETCURRENTDIRECTORY, folderRoom, reinterpret_cast<LPARAM>(folder));
    // Ends the text even if the answer filled the whole buffer.
    folder[folderRoom - 1] = 0;
    return WideText(folder);
}

void OpenDefinitionFile(const HostWindow &host, const DefinitionTarget &target) {
    const std::vector<std::string> parts = DefinitionFileParts(target);
    if (parts.empty()) {
        Say(host, "Go to definition: \"" + target.name + "\" names no file in this page's folder");
        return;
    }
    // The path is empty when the folder is unknown or a part is not valid UTF-8; the check below
    // then reports the file as not there.
    const WideText path = DefinitionFilePath(PageFolder(host), parts);
    if (!IsExistingFile(path)) {
        std::string relative;
        for (const std::string &part : parts)
            relative += (relative.empty() ? "" : "/") + part;
        Say(host, "Go to definition: " + relative + " is not in this page's folder");
        return;
    }
    // Read from the file on disk before the host opens it, and used only once the opening has
    // succeeded. A file without a declaration gives 0, which puts the caret at its start.
    const int position = DeclarationPositionInFile(path);
    if (host.Send(NPPM_DOOPEN, 0, reinterpret_cast<LPARAM>(path.c_str())) == 0) {
        Say(host, "Go to definition: the editor did not open " + parts.back());
        return;
    }
    // The opened file is now the focused view's document.
    MoveTo(host.GetCurrentScintilla(), position);
}

}  // namespace

void GoToDefinition() {
    const HostWindow &host = thePlugin.host;
    if (!host.handle)
        return;
    const EditorView view = host.GetCurrentScintilla();
    IDocument *document = view.handle ? AskViewDocument(view).document : nullptr;
    if (!document) {
        Say(host, "Go to definition: not a ColdFusion page");
        return;
    }
    const int caret = view.GetCurrentPos();
    const int line = view.LineFromPosition(caret);
    const int lineStart = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(line)));
    const int lineEnd = static_cast<int>(view.Send(SCI_GETLINEENDPOSITION, static_cast<WPARAM>(line)));
    // The stretch read is cut to the line and to lineReach on either side. For a line from 1000 to
    // 9000 with the caret at 5000, it runs from 2952 to 7048.
    const int from = lineStart > caret - lineReach ? lineStart : caret - lineReach;
    const int to = lineEnd < caret + lineReach ? lineEnd : caret + lineReach;
    // Past this point from <= caret <= to holds, so the buffer has at least one byte and caret -
    // from is not negative.
    if (from < 0 || from > caret || to < caret)
        return;
    std::string text(static_cast<size_t>(to - from) + 1, '\0');
    const int length = ReadText(document, from, to, &text[0]);
    // The caret's offset is passed on only when the whole stretch was read; after any other length
    // it is 0.
    const DefinitionTarget target = DefinitionAt(text.data(), length, length == to - from ? caret - from : 0);

    switch (target.kind) {
    case DefinitionTarget::Kind::None:
        Say(host, "Go to definition: no name at the caret");
        return;
    case DefinitionTarget::Kind::Function: {
        const PageDefinitions definitions = ReadPageDefinitions(document);
        // The search uses the lower-cased name, while the message below shows the name as the
        // target holds it.
        const PageDefinition *function = definitions.FindFunction(LowerName(target.name).c_str());
        if (function)
            MoveTo(view, function->position);
        else
            Say(host, "Go to definition: " + target.name + " is not defined in this page");
        return;
    }
    case DefinitionTarget::Kind::Component:
    case DefinitionTarget::Kind::CustomTag:
        OpenDefinitionFile(host, target);
        return;
    }
}
