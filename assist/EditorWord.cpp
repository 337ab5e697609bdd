/*
 * Measures a word before reading it, so a refused one costs no message to the editor.
 */
#include "assist/EditorWord.h"

namespace {

// CharLowerA changes a terminated string in place, hence the second byte.
char LowerCharacter(int ch) {
    char text[2] = {static_cast<char>(ch), '\0'};
    CharLowerA(text);
    return text[0];
}

}  // namespace

bool ReadLowerWord(const EditorView &view, int start, int end, char *name, int room) {
    name[0] = '\0';
    if (start >= end)
        return true;
    // Wide enough for any start the editor may answer.
    if (static_cast<long long>(end) - start > room - 1)
        return false;
    int length = 0;
    for (int position = start; position < end; ++position)
        name[length++] = LowerCharacter(view.GetCharAt(position));
    name[length] = '\0';
    return true;
}
