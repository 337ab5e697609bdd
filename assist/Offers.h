// The completion lists the character-added handler may offer. Each builds a
// list text and hands it to the editor; none inserts text itself.
#pragma once

#include "assist/CaretContext.h"
#include "platform/LexAccessor.h"

enum : int {
    // Room of a list text built from database rows, terminator included. The
    // longest attribute list of the shipped database needs under 1 KB.
    listTextRoom = 4096,
    // Room of the attribute name whose values are offered, terminator included.
    attributeNameRoom = 100,
    // Characters of the typed word a keyword list is looked up by.
    probeCharacters = 17,
    // Room of the closing-tag proposal: a name, ">" and the terminator.
    proposalRoom = 100,
};

// After "=" and a double quote inside a ColdFusion tag: the attribute's values.
void OfferAttributeValues(const CaretContext &ctx);
// After a space inside an opening ColdFusion tag: the tag's attribute names.
void OfferAttributeNames(const CaretContext &ctx);
// Keyword set 6 in capitals, and keyword set 2, each when one of its words
// begins with the typed word, with the document's words that begin with it.
// accessor reads the document the caret is in.
void OfferQueryKeywords(const CaretContext &ctx, LexAccessor &accessor);
void OfferScriptKeywords(const CaretContext &ctx, LexAccessor &accessor);
// After "<" and typed characters, t1 and t2 the first two (t2 0 when only
// one is typed): ColdFusion or HTML tag names.
void OfferTagNames(const CaretContext &ctx, int typed, int t1, int t2);
// After "</": the innermost open tag followed by ">". accessor is the one the
// caret's line was scanned with.
void OfferClosingTag(const CaretContext &ctx, int typed, LexAccessor &accessor);
