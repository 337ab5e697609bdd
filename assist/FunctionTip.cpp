#include "assist/FunctionTip.h"

#include <cstring>

#include "assist/EditorText.h"
#include "assist/EditorWord.h"
#include "assist/TipArgument.h"
#include "reference/FunctionCatalogue.h"

namespace {

// Appends only within the buffer, and callers ask Fits first so that no
// piece is ever cut in the middle.
class TipWriter {
public:
    TipWriter(char *text, size_t capacity) : text(text), capacity(capacity) { text[0] = 0; }

    bool Fits(size_t count) const { return length + count < capacity; }

    void Append(const char *piece) {
        while (*piece && length + 1 < capacity)
            text[length++] = *piece++;
        text[length] = 0;
    }

private:
    char *text;
    size_t capacity;
    size_t length = 0;
};

bool IsEmptySlot(const ParamSpec &param) {
    return std::strcmp(param.name, "notaparameter") == 0;
}

}  // namespace

bool FormatFunctionTip(const FunctionSignature &signature, char *text, size_t capacity) {
    if (capacity == 0)
        return false;
    TipWriter tip(text, capacity);
    const char *resultType = ValueTypeName(signature.returnType);
    if (!tip.Fits(std::strlen(resultType) + std::strlen(signature.name)))
        return false;
    tip.Append(resultType);
    tip.Append(signature.name);

    int shown = 0;
    bool cut = false;
    for (int slot = 0; slot < FunctionSignature::MaxParams; ++slot) {
        const ParamSpec &param = signature.params[slot];
        if (IsEmptySlot(param))
            break;
        const bool optional = signature.required[slot] == 0;
        const char *separator = slot == 0 ? "(" : ", ";
        const char *type = ValueTypeName(param.type);
        const size_t pieceLength =
            std::strlen(separator) + std::strlen(type) + std::strlen(param.name) + (optional ? 2 : 0);
        // Room for the parameter and the ")" that closes the list.
        if (!tip.Fits(pieceLength + 1)) {
            cut = true;
            break;
        }
        tip.Append(separator);
        if (optional)
            tip.Append("[");
        tip.Append(type);
        tip.Append(param.name);
        if (optional)
            tip.Append("]");
        ++shown;
    }
    if (shown > 0)
        tip.Append(")");
    else if (cut && tip.Fits(2))
        tip.Append("()");  // parameters exist, though none fits
    return true;
}

namespace {

// The tip text of the function whose name ends at the "(" at parenthesis;
// false when the word there names none.
bool TipBefore(const EditorView &view, int parenthesis, char *text, size_t capacity) {
    const int wordStart =
        static_cast<int>(view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(parenthesis), 1));
    // No key is longer, so a longer word cannot name a function.
    char name[FunctionCatalogue::maxKeyLength + 1];
    if (!ReadLowerWord(view, wordStart, parenthesis, name, sizeof name))
        return false;
    const FunctionSignature signature = FunctionCatalogue::Lookup(name);
    if (std::strcmp(signature.name, "notafunction") == 0)
        return false;
    return FormatFunctionTip(signature, text, capacity);
}

void ShowTip(const EditorView &view, int position, const char *text) {
    view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
    TrackFunctionTip(view, position, text);
}

}  // namespace

bool ShowFunctionTip(const CaretContext &ctx) {
    char text[functionTipCapacity];
    if (!TipBefore(ctx.view, ctx.caretPos - 1, text, sizeof text))
        return false;
    ShowTip(ctx.view, ctx.caretPos, text);
    return true;
}

bool ShowTipOfCallAtCaret(const CaretContext &ctx, IDocument *document, int bufferId) {
    const int from = ctx.caretPos - ctx.lineStart > tipCallRoom ? ctx.caretPos - tipCallRoom : ctx.lineStart;
    char line[tipCallRoom + 1];
    const int length = ReadText(document, from, ctx.caretPos, line);
    const LexAccessor leadBytes(document);
    int open[tipNestingRoom];
    const int count = OpenParentheses(line, length, &leadBytes, open, tipNestingRoom);
    // Outermost first, so that each call's tip lies beneath the tips of the calls inside it.
    ForgetTrackedTip();
    bool shown = false;
    for (int i = 0; i < count; ++i) {
        char text[functionTipCapacity];
        const int parenthesis = from + open[i];
        if (TipBefore(ctx.view, parenthesis, text, sizeof text)) {
            ShowTip(ctx.view, parenthesis + 1, text);
            shown = true;
        }
    }
    if (shown)
        FollowTipArgument(ctx.view, document, bufferId);
    return shown;
}
