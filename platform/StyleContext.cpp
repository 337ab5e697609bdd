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

bool StyleContext::MatchRest(const char *text) {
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
