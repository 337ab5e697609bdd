/*
 * Maps styles to letters and back through one table, so a listed style survives the round trip.
 */
#include "tests/support/StyleLetters.h"

namespace {

struct LetterStyle {
    char letter;
    int style;
};

// Case matters: 'c' is 2 and 'C' is 12. '?' must stay out of the table, as it marks an unlisted
// style and maps back to -1.
const LetterStyle letters[] = {
    {'.', 0}, {'h', 1}, {'c', 2}, {'d', 6}, {'s', 7}, {'m', 9}, {'b', 10}, {'C', 12},
    {'e', 13}, {'k', 14}, {'A', 15}, {'u', 16}, {'q', 21}, {'j', 22}, {'y', 23},
};

}  // namespace

char StyleLetter(int style) {
    for (const LetterStyle &entry : letters) {
        if (entry.style == style)
            return entry.letter;
    }
    return '?';
}

int StyleFromLetter(char letter) {
    for (const LetterStyle &entry : letters) {
        if (entry.letter == letter)
            return entry.style;
    }
    return -1;
}

std::string StyleLetters(const std::vector<unsigned char> &styles) {
    std::string result;
    for (unsigned char style : styles)
        result.push_back(StyleLetter(style));
    return result;
}
