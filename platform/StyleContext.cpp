#include "platform/StyleContext.h"

#include <climits>

StyleContext::StyleContext(unsigned int startPos, int length, int initStyle, LexAccessor &styler, char chMask)
    : currentPos(static_cast<int>(startPos)),
      atLineEnd(false),
      state(initStyle & static_cast<unsigned char>(chMask)),
      ch(0),
      chNext(0),
      styler(styler),
      endPos(static_cast<int>(startPos + static_cast<unsigned int>(length))),
      documentLength(styler.Length()),
      lastOfLine(endPos < documentLength - 1 ? endPos : documentLength - 1),
      singleBytes(!styler.HasLeadBytes()),
      singleByteEnd(singleBytes ? endPos : INT_MIN) {
    styler.StartAt(currentPos, chMask);
    styler.StartSegment(currentPos);
    ch = ReadCharacter(currentPos);
    // A run may start at the largest position a document counts in; the one
    // after it is read as past the end, not as a wrapped-around one.
    const int step = ch >= 0x100 ? 2 : 1;
    ReadNext(currentPos > INT_MAX - step ? INT_MAX : currentPos + step);
}

// Forward in any code page. Past the range the cursor reads blanks and
// stays on a line end.
void StyleContext::ForwardAnyCharacter() {
    if (currentPos < endPos) {
        currentPos += ch >= 0x100 ? 2 : 1;
        ch = chNext;
        ReadNext(currentPos + (ch >= 0x100 ? 2 : 1));
    } else {
        ch = ' ';
        chNext = ' ';
        atLineEnd = true;
    }
}

void StyleContext::SkipToAnyCharacter(int position) {
    ch = ReadCharacter(position);
    ReadNext(position + (ch >= 0x100 ? 2 : 1));
}

// A double-byte character is its lead byte shifted above its trail byte.
// A line end or NUL is never a trail byte, nor is anything past the
// document: a lead byte before one stands alone, so the line still ends.
int StyleContext::ReadDoubleByteCharacter(int position, char lead) {
    int value = static_cast<unsigned char>(lead);
    if (styler.IsLeadByte(lead) && position + 1 < documentLength) {
        const char trail = styler.SafeGetCharAt(position + 1, ' ');
        if (trail != '\r' && trail != '\n' && trail != '\0')
            value = (value << 8) | static_cast<unsigned char>(trail);
    }
    return value;
}
