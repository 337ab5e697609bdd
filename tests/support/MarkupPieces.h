// Pieces of ColdFusion pages that open and close every region, string,
// comment and expression the walk knows, with double-byte characters whose
// second byte looks like markup: random pages are made of them.
#pragma once

#include <cstddef>

extern const char *const markupPieces[];
extern const size_t markupPieceCount;
