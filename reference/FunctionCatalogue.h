// The signatures of the ColdFusion built-in functions, compiled in as
// constant data: no heap, nothing to set up, nothing kept between calls.
#pragma once

#include "reference/FunctionSignature.h"

class FunctionCatalogue {
public:
    // The longest key ("spreadsheetsetactivesheetnumber"); a longer word
    // names no function.
    static constexpr int maxKeyLength = 31;
    // The built-in functions of ColdFusion and Lucee, and of the reference
    // the catalogue comes from.
    static constexpr int entryCount = 806;

    // key: the function name already folded to lower case. Only an identical
    // key matches (no case folding, trimming or prefixes here); any other key,
    // null included, gives the default record, whose name is "notafunction".
    static FunctionSignature Lookup(const char *key);
    // Where the key's entry stands in the catalogue's order; -1 for none.
    static int IndexOf(const char *key);

    // The entries in ascending byte order of their keys, for walking the
    // whole catalogue; index outside 0..Size()-1 gives null and the default record.
    static int Size();
    static const char *KeyAt(int index);
    static FunctionSignature EntryAt(int index);
};
