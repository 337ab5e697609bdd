/*
 * Cuts a document into the pieces the writers print and makes its bytes fit to show. LineBounds
 * and RunsOf give positions in the document; a caller that wants the text takes it from there and
 * passes it to Printable, which decodes longer sequences through SequenceAt. StyleFor maps a run's
 * style number to its configured entry.
 */
#include "tools/render/TextPieces.h"

#include "tests/support/LanguageConfig.h"

void LineBounds(const MemoryDocument &document, int line, int &start, int &end) {
    start = document.LineStart(line);
    end = line + 1 < document.LineCount() ? document.LineStart(line + 1) : document.Length();
    const std::string &text = document.Text();
    while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
}

// The runs follow each other without gaps from start to end, and an empty range gives none. Styles
// 0 0 5 from position 10 give {0, 10, 2} and {5, 12, 1}.
std::vector<StyleRun> RunsOf(const MemoryDocument &document, int start, int end) {
    std::vector<StyleRun> runs;
    const std::vector<unsigned char> &styles = document.Styles();
    for (int i = start; i < end; ++i) {
        if (runs.empty() || runs.back().style != styles[i])
            runs.push_back(StyleRun{styles[i], i, 0});
        ++runs.back().length;
    }
    return runs;
}

namespace {

// The length of the valid UTF-8 sequence at i and its code point, or 0.
size_t SequenceAt(const std::string &bytes, size_t i, unsigned int &code) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    // C0 and C1 could only begin overlong forms of ASCII, so leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the string is refused without
    // reading past it.
    if (i + length > bytes.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not text.
    const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes
    // need, and is refused.
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

// The C1 controls (CSI, OSC and ST among them) and the controls that
// reorder text (embeddings, overrides, isolates) act on a terminal, or on
// how a page reads, as the C0 ones do.
bool IsControl(unsigned int code) {
    return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

void AppendCodeName(std::string &out, unsigned int code) {
    static const char digits[] = "0123456789ABCDEF";
    out += "<U+";
    // Four digits are enough, as the codes IsControl accepts end at 0x2069.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(code >> shift) & 0xF];
    out += '>';
}

}  // namespace

std::string Printable(const std::string &bytes) {
    std::string out;
    out.reserve(bytes.size());
    unsigned int code = 0;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\t' || (c >= 0x20 && c < 0x7F)) {
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            // 0x1B becomes U+241B, written as E2 90 9B. Line ends are replaced too, so callers
            // pass text without them.
            const unsigned int picture = c == 0x7F ? 0x2421 : 0x2400 + c;
            out += static_cast<char>(0xE0 | (picture >> 12));
            out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (picture & 0x3F));
            ++i;
        } else if (const size_t length = SequenceAt(bytes, i, code)) {
            if (IsControl(code))
                AppendCodeName(out, code);
            else
                out.append(bytes, i, length);
            i += length;
        } else {
            // Only one byte is skipped, so what follows is still read: C3 41 gives U+FFFD and then
            // "A".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// The result points into config.styles, so config must outlive it. It is null when neither the
// style nor style 0 has an entry.
const StyleEntry *StyleFor(const LanguageConfig &config, int style) {
    const StyleEntry *fallback = nullptr;
    for (const StyleEntry &entry : config.styles) {
        if (entry.styleId == style)
            return &entry;
        if (entry.styleId == 0)
            fallback = &entry;
    }
    return fallback;
}
