#include "assist/ShowList.h"

void ShowList(const EditorView &view, int typed, const char *text) {
    view.AutoCSetIgnoreCase(true);
    view.AutoCSetSeparator(' ');
    view.AutoCShow(typed, text);
}
