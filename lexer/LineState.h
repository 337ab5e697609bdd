// The 32-bit word stored with each line, from which a later run resumes:
//
//   bits  0-4   ColdFusion comment depth, modulo 32
//   bits  5-10  style at the end of the line (for a line ending inside a
//               ColdFusion comment: the style to resume after it)
//   bits 11-15  cfoutput depth, modulo 32
//   bits 16-19  one bit per keyword region (see WordMatcher)
//   bit  20     the line ends inside the body of an expression tag
//   bits 21-31  carried through unchanged
//
// The word is handled as unsigned so that no shift touches the sign bit.
#pragma once

namespace LineState {

enum : unsigned int {
    cfCommentDepthShift = 0,
    cfCommentDepthMask = 0x1F,
    resumeStyleShift = 5,
    resumeStyleMask = 0x3F,
    cfoutputDepthShift = 11,
    cfoutputDepthMask = 0x1F,
    regionsShift = 16,
    regionsMask = 0xF,
    expressionTagBit = 20,
    // Bits 5 to 20, which every line end writes.
    lineEndBits = resumeStyleMask << resumeStyleShift | cfoutputDepthMask << cfoutputDepthShift |
                  regionsMask << regionsShift | 1u << expressionTagBit,
};

inline unsigned int Field(int word, unsigned int shift, unsigned int mask) {
    return (static_cast<unsigned int>(word) >> shift) & mask;
}

inline int WithField(int word, unsigned int shift, unsigned int mask, unsigned int value) {
    unsigned int bits = static_cast<unsigned int>(word) & ~(mask << shift);
    bits |= (value & mask) << shift;
    return static_cast<int>(bits);
}

inline int CfCommentDepth(int word) { return static_cast<int>(Field(word, cfCommentDepthShift, cfCommentDepthMask)); }
inline int ResumeStyle(int word) { return static_cast<int>(Field(word, resumeStyleShift, resumeStyleMask)); }
inline int CfoutputDepth(int word) { return static_cast<int>(Field(word, cfoutputDepthShift, cfoutputDepthMask)); }
inline int ExpressionTag(int word) { return static_cast<int>(Field(word, expressionTagBit, 1)); }

inline int WithCfCommentDepth(int word, int depth) {
    return WithField(word, cfCommentDepthShift, cfCommentDepthMask, static_cast<unsigned int>(depth));
}
inline int WithCfoutputDepth(int word, int depth) {
    return WithField(word, cfoutputDepthShift, cfoutputDepthMask, static_cast<unsigned int>(depth));
}

// The fields a line end writes, all at once; flags holds the regions' bits
// and the expression tag's bit in their places.
inline int WithLineEnd(int word, int resumeStyle, int cfoutputDepth, unsigned int flags) {
    unsigned int bits = static_cast<unsigned int>(word) & ~static_cast<unsigned int>(lineEndBits);
    bits |= (static_cast<unsigned int>(resumeStyle) & resumeStyleMask) << resumeStyleShift;
    bits |= (static_cast<unsigned int>(cfoutputDepth) & cfoutputDepthMask) << cfoutputDepthShift;
    bits |= flags & (regionsMask << regionsShift | 1u << expressionTagBit);
    return static_cast<int>(bits);
}

inline int Bit(int word, int bit) { return static_cast<int>(Field(word, static_cast<unsigned int>(bit), 1)); }
inline int WithBit(int word, int bit, int flag) {
    return WithField(word, static_cast<unsigned int>(bit), 1, flag ? 1u : 0u);
}

}  // namespace LineState
