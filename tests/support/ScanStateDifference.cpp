/*
 * Compares two scan states in a fixed order and returns at the first difference, which hides later
 * ones; the macros build comparison and returned name from the same token, so the two cannot drift
 * apart.
 */
#include "tests/support/ScanStateDifference.h"

#include <cstring>

std::string ScanStateDifference(const ScanState &a, const ScanState &b) {
#define BRINDLEWICK_SAME(member) \
    if (!(a.member == b.member)) \
        return #member;
// An array compared with == would compare addresses, so the whole storage is compared, unused
// bytes included.
#define BRINDLEWICK_SAME_BYTES(member) \
    if (std::memcmp(a.member, b.member, sizeof a.member) != 0) \
        return #member;
    BRINDLEWICK_SAME(inExpressionTag)
    BRINDLEWICK_SAME(inSingleQuote)
    BRINDLEWICK_SAME(inDoubleQuote)
    BRINDLEWICK_SAME(inAttributeQuote)
    BRINDLEWICK_SAME(inHashExpression)
    BRINDLEWICK_SAME(closingTag)
    BRINDLEWICK_SAME(openingTag)
    BRINDLEWICK_SAME(styleBeforeHash)
    BRINDLEWICK_SAME(styleBeforeSingleQuote)
    BRINDLEWICK_SAME(styleBeforeDoubleQuote)
    BRINDLEWICK_SAME(styleBeforeAttributeQuote)
    BRINDLEWICK_SAME_BYTES(cfTagName)
    BRINDLEWICK_SAME_BYTES(htmlTagName)
    BRINDLEWICK_SAME_BYTES(openTagNames)
    BRINDLEWICK_SAME_BYTES(openTagOffsets)
    BRINDLEWICK_SAME(openTagCount)
#undef BRINDLEWICK_SAME
#undef BRINDLEWICK_SAME_BYTES
    return std::string();
}
