#include "assist/ShowList.h"

#include "assist/AssistSettings.h"

void ShowList(const EditorView &view, int typed, const char *text) {
    if (!settings.completionLists)
        return;
    view.AutoCSetIgnoreCase(true);
    view.AutoCSetSeparator(' ');
    view.AutoCShow(typed, text);
}
