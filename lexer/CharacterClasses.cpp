#include "lexer/CharacterClasses.h"

// Built once while the library loads, before anything is styled.
const CharacterSet TagNameChars(CharacterSet::setAlphaNum, ".-_:!#[", 0x80, true);
