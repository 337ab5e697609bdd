/*
 * Sets how the editor matches and splits entries before opening the list, then records what was
 * shown.
 */
#include "assist/ShowList.h"

#include "assist/AssistSettings.h"
#include "assist/ShownList.h"

void ShowList(const CaretContext &ctx, int typed, const char *text) {
    if (!settings.completionLists)
        return;
    // Given to both the editor and Remember, so both split text alike.
    const char separator = ' ';
    ctx.view.AutoCSetIgnoreCase(true);
    ctx.view.AutoCSetSeparator(separator);
    ctx.view.AutoCShow(typed, text);
    if (ctx.shownList)
        ctx.shownList->Remember(ctx.caretPos, typed, text, separator);
}
