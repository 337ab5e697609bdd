// The styling cursor: walks a range one character at a time and colours the
// text behind it whenever the state changes. Whether a character starts a
// line, and the character before the cursor's, are not kept: no step asks,
// and every move would pay for them.
#pragma once

#include "platform/LexAccessor.h"

class StyleContext {
public:
    int currentPos;
    bool atLineEnd;
    int state;
    int ch;
    int chNext;

    StyleContext(unsigned int startPos, int length, int initStyle, LexAccessor &styler, char chMask = 31);
    StyleContext(const StyleContext &) = default;
    StyleContext &operator=(const StyleContext &) = delete;

    bool More() const { return currentPos < endPos; }
    void Forward() {
        // Without lead bytes every character is one byte; while the window
        // holds the byte after the next one, moving on needs no call.
        const int afterNext = currentPos + 2;
        if (currentPos < singleByteEnd && styler.Holds(afterNext)) {
            // Read before the cursor's fields are written, which the
            // compiler must assume may move the window.
            const int byte = static_cast<unsigned char>(styler.HeldByte(afterNext));
            ++currentPos;
            ch = chNext;
            chNext = byte;
            atLineEnd = EndsLine(ch, chNext) || currentPos >= lastOfLine;
        } else {
            ForwardAnyCharacter();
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
        currentPos = position;
        if (singleBytes && styler.Holds(position) && styler.Holds(position + 1)) {
            // Read through one pointer: as the cursor's fields are written
            // between the reads, the window's start would be read again for each.
            const char *bytes = styler.HeldFrom(position);
            ch = static_cast<unsigned char>(bytes[0]);
            chNext = static_cast<unsigned char>(bytes[1]);
            atLineEnd = EndsLine(ch, chNext) || position >= lastOfLine;
        } else {
            SkipToAnyCharacter(position);
        }
    }
    // SkipTo for a caller that has read the byte at the position from the
    // window: only the one after it is still to be read.
    void SkipToRead(int position, char here) {
        currentPos = position;
        if (singleBytes && styler.Holds(position + 1)) {
            ch = static_cast<unsigned char>(here);
            chNext = static_cast<unsigned char>(styler.HeldByte(position + 1));
            atLineEnd = EndsLine(ch, chNext) || position >= lastOfLine;
        } else {
            SkipToAnyCharacter(position);
        }
    }
    // SkipToRead for a caller that has read the byte after the position from
    // the window too: nothing is read. Its body is smaller than a call, so
    // it is kept inline at every caller, however large the caller grows.
    [[gnu::always_inline]] void SkipToRead(int position, char here, char after) {
        currentPos = position;
        if (singleBytes) {
            ch = static_cast<unsigned char>(here);
            chNext = static_cast<unsigned char>(after);
            atLineEnd = EndsLine(ch, chNext) || position >= lastOfLine;
        } else {
            SkipToAnyCharacter(position);
        }
    }
    // Forward from the cursor past a run of single-byte characters that end
    // no line, onto the character after it, for a caller that has read the
    // two bytes after the run from the window: the cursor then
    // stands as the single moves would have left it. Answers false and stays
    // where the run's last character ends its line whatever it is (the
    // range's or the document's last character), or the code page has lead bytes.
    bool SkipPastRun(int last, char after, char afterNext) {
        if (!singleBytes || last >= lastOfLine)
            return false;
        SkipToRead(last + 1, after, afterNext);
        return true;
    }
    // Colours everything up to the cursor with the old state, then switches.
    void SetState(int newState) {
        styler.ColourTo(currentPos - 1, state);
        state = newState;
    }
    // SetState as the cursor's next move will have it: the cursor's own
    // character keeps the old state.
    void SetStateAfterCursor(int newState) {
        styler.ColourTo(currentPos, state);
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
    // A line end is LF, or CR not followed by LF. Nearly every character is
    // above both, which the first test answers.
    static bool EndsLine(int ch, int chNext) {
        return ch <= '\r' && (ch == '\n' || (ch == '\r' && chNext != '\n'));
    }
    // Without lead bytes in the code page every byte is a character.
    int ReadCharacter(int position) {
        const char lead = styler.SafeGetCharAt(position, ' ');
        if (!styler.HasLeadBytes())
            return static_cast<unsigned char>(lead);
        return ReadDoubleByteCharacter(position, lead);
    }
    int ReadDoubleByteCharacter(int position, char lead);
    // The document's last character ends its line even without a line break.
    void ReadNext(int position) {
        chNext = ReadCharacter(position);
        atLineEnd = (ch == '\n' || (ch == '\r' && chNext != '\n')) || currentPos >= endPos ||
                    position >= documentLength;
    }
    void ForwardAnyCharacter();
    void SkipToAnyCharacter(int position);
    // Past the two bytes the cursor holds, a marker's bytes are compared
    // through one pointer into the window while it holds them: asked one at
    // a time, each would ask where the window lies again.
    bool MatchRest(const char *text) {
        if (!text[1])
            return true;
        if (chNext != static_cast<unsigned char>(text[1]))
            return false;
        int n = 2;
        if (styler.Holds(currentPos + n)) {
            const char *held = styler.HeldFrom(currentPos + n) - n;
            const int heldEnd = styler.WindowEnd() - currentPos;
            for (; text[n] && n < heldEnd; ++n) {
                if (text[n] != held[n])
                    return false;
            }
        }
        for (; text[n]; ++n) {
            if (text[n] != styler.SafeGetCharAt(currentPos + n, ' '))
                return false;
        }
        return true;
    }

    LexAccessor &styler;
    int endPos;
    const int documentLength;
    // From here on a single-byte character ends its line whatever it is: the
    // range's end, or the document's last character.
    const int lastOfLine;
    const bool singleBytes;
    // Before here Forward moves on one byte without asking about lead bytes:
    // the range's end in a code page without them, nowhere in one with them.
    const int singleByteEnd;
};
