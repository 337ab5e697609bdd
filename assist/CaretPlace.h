// The place the caret is in, told as the style the lexer carries on with
// there: what the character-added handler's gates test. It is read from the
// caret's line up to and including the typed character, never from the
// text after the caret, whose style belongs to that text.
#pragma once

#include "assist/CaretContext.h"
#include "platform/LexAccessor.h"

// ctx holds the caret, its line's start, the stored style after the caret
// and the scan of the line up to the caret; ch is the typed character.
int PlaceStyle(const CaretContext &ctx, int ch, LexAccessor &accessor);

// The scan ends inside a quoted string or attribute value.
bool InQuotedValue(const ScanState &scan);

// Inside a "#" expression, in page text or an attribute value.
bool InHashExpression(const CaretContext &ctx, LexAccessor &accessor);
// Where ColdFusion expressions are written, so that functions are called:
// a cfscript region begun on an earlier line, the body of an expression
// tag (cfset, cfif, cfelseif, cfreturn) and a "#" expression.
bool InExpressionPlace(const CaretContext &ctx, LexAccessor &accessor);
