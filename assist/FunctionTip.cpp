#include "assist/FunctionTip.h"

#include <cstring>

#include "assist/AssistSettings.h"
#include "assist/EditorWord.h"
#include "assist/MemberCalls.h"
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

bool ShowFunctionTip(const CaretContext &ctx) {
    const int parenthesis = ctx.caretPos - 1;
    const int wordStart =
        static_cast<int>(ctx.view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(parenthesis), 1));
    // No key is longer, so a longer word cannot name a function.
    char name[FunctionCatalogue::maxKeyLength + 1];
    if (!ReadLowerWord(ctx.view, wordStart, parenthesis, name, sizeof name))
        return false;

    // "receiver.name(" calls a method, whatever global function shares its name.
    if (FollowsMemberDot(ctx.view, wordStart))
        return ShowMemberTip(ctx, wordStart, name);
    if (ctx.memberTips)
        ctx.memberTips->Forget();

    const int index = FunctionCatalogue::IndexOf(name);
    const FunctionSignature signature = FunctionCatalogue::EntryAt(index);
    if (std::strcmp(signature.name, "notafunction") == 0)
        return false;
    char text[functionTipCapacity];
    if (!FormatFunctionTip(signature, text, sizeof text))
        return false;
    AppendEngineNote(EnginesOf(index), settings.engine, text, sizeof text);
    ctx.view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(ctx.caretPos), reinterpret_cast<LPARAM>(text));
    TrackFunctionTip(ctx.view, ctx.caretPos, text);
    return true;
}
