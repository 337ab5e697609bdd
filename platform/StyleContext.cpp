#include "platform/StyleContext.h"

StyleContext::StyleContext(unsigned int startPos, int length, int initStyle, LexAccessor &styler, char chMask)
    : currentPos(static_cast<int>(startPos)),
      atLineStart(true),
      atLineEnd(false),
      state(initStyle & static_cast<unsigned char>(chMask)),
      chPrev(0),
      ch(0),
      chNext(0),
      styler(styler),
      endPos(static_cast<int>(startPos + static_cast<unsigned int>(length))) {
    styler.StartAt(currentPos, chMask);
    styler.StartSegment(currentPos);
    atLineStart = styler.LineStart(styler.GetLine(currentPos)) == currentPos;
    ch = ReadCharacter(currentPos);
    ReadNext(currentPos + (ch >= 0x100 ? 2 : 1));
}

// A double-byte character is its lead byte shifted above its trail byte.
int StyleContext::ReadCharacter(int position) {
    const char lead = styler.SafeGetCharAt(position, ' ');
    int value = static_cast<unsigned char>(lead);
    if (styler.IsLeadByte(lead))
        value = (value << 8) | static_cast<unsigned char>(styler.SafeGetCharAt(position + 1, ' '));
    return value;
}

void StyleContext::ReadNext(int position) {
    chNext = ReadCharacter(position);
    atLineEnd = (ch == '\r' && chNext != '\n') || ch == '\n' || currentPos >= endPos;
}

void StyleContext::Forward() {
    if (currentPos < endPos) {
        atLineStart = atLineEnd;
        chPrev = ch;
        currentPos += ch >= 0x100 ? 2 : 1;
        ch = chNext;
        ReadNext(currentPos + (ch >= 0x100 ? 2 : 1));
    } else {
        atLineStart = false;
        chPrev = ' ';
        ch = ' ';
        chNext = ' ';
        atLineEnd = true;
    }
}

bool StyleContext::Match(const char *text) {
    if (ch != static_cast<unsigned char>(text[0]))
        return false;
    if (!text[1])
        return true;
    if (chNext != static_cast<unsigned char>(text[1]))
        return false;
    for (int n = 2; text[n]; ++n) {
        if (text[n] != styler.SafeGetCharAt(currentPos + n, ' '))
            return false;
    }
    return true;
}
