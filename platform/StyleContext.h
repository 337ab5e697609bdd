// The styling cursor: walks a range one character at a time and colours the
// text behind it whenever the state changes.
#pragma once

#include "platform/LexAccessor.h"

class StyleContext {
public:
    int currentPos;
    bool atLineStart;
    bool atLineEnd;
    int state;
    int chPrev;
    int ch;
    int chNext;

    StyleContext(unsigned int startPos, int length, int initStyle, LexAccessor &styler, char chMask = 31);
    StyleContext(const StyleContext &) = default;
    StyleContext &operator=(const StyleContext &) = delete;

    bool More() const { return currentPos < endPos; }
    void Forward() {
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
    void Forward(int count) {
        for (int i = 0; i < count; ++i)
            Forward();
    }
    // Forward to a position further on in the range, for a caller that knows
    // every character before it to be a single byte that ends no line: the
    // cursor then stands as the single moves would have left it.
    void SkipTo(int position) {
        atLineStart = false;
        chPrev = static_cast<unsigned char>(styler.SafeGetCharAt(position - 1, ' '));
        currentPos = position;
        ch = ReadCharacter(position);
        ReadNext(position + (ch >= 0x100 ? 2 : 1));
    }
    // Colours everything up to the cursor with the old state, then switches.
    void SetState(int newState) {
        styler.ColourTo(currentPos - 1, state);
        state = newState;
    }
    // Colours the rest of the range with the current state and sends it.
    void Complete() {
        styler.ColourTo(currentPos - 1, state);
        styler.Flush();
    }

    // The byte n places from the cursor, as an unsigned value; " " outside the document.
    int GetRelative(int n) { return static_cast<unsigned char>(styler.SafeGetCharAt(currentPos + n, ' ')); }
    bool Match(char ch0, char ch1) const {
        return ch == static_cast<unsigned char>(ch0) && chNext == static_cast<unsigned char>(ch1);
    }
    bool Match(const char *text) {
        // Most characters fail on the first byte or the second; only those
        // that pass both go on to the call.
        return ch == static_cast<unsigned char>(text[0]) &&
               (text[1] == '\0' || chNext == static_cast<unsigned char>(text[1])) && MatchRest(text);
    }

    LexAccessor &Styler() const { return styler; }
    int EndPos() const { return endPos; }

private:
    // A double-byte character is its lead byte shifted above its trail byte.
    // A line end or NUL is never a trail byte, nor is anything past the
    // document: a lead byte before one stands alone, so the line still ends.
    int ReadCharacter(int position) {
        const char lead = styler.SafeGetCharAt(position, ' ');
        int value = static_cast<unsigned char>(lead);
        if (styler.IsLeadByte(lead) && position + 1 < styler.Length()) {
            const char trail = styler.SafeGetCharAt(position + 1, ' ');
            if (trail != '\r' && trail != '\n' && trail != '\0')
                value = (value << 8) | static_cast<unsigned char>(trail);
        }
        return value;
    }
    // The document's last character ends its line even without a line break.
    void ReadNext(int position) {
        chNext = ReadCharacter(position);
        atLineEnd = (ch == '\r' && chNext != '\n') || ch == '\n' || currentPos >= endPos ||
                    position >= styler.Length();
    }
    bool MatchRest(const char *text);

    LexAccessor &styler;
    int endPos;
};
