#include "assist/FunctionTip.h"

#include <cstring>

#include "assist/EditorText.h"
#include "assist/EditorWord.h"
#include "assist/MemberCalls.h"
#include "assist/AssistState.h"
#include "reference/FunctionCatalogue.h"

namespace {

// Appends only within the buffer, and callers ask Fits first so that no
// piece is ever cut in the middle.
class TipWriter {
public:
    TipWriter(char *text, size_t capacity) : text(text), capacity(capacity) { text[0] = 0; }

    // Strictly less, as one byte stays for the terminator: with capacity 10 and length 4, a count
    // of 5 fits and 6 does not.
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

// An unused slot carries this name; the first one ends the parameter list.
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
        // The opening parenthesis comes with the first parameter, so a function without parameters
        // shows none at all.
        const char *separator = slot == 0 ? "(" : ", ";
        const char *type = ValueTypeName(param.type);
        // The 2 counts the square brackets around an optional parameter.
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
    // A tip whose parameters were cut still counts as written.
    return true;
}

namespace {

// The word that ends at the "(" at parenthesis, lower-cased, and where it
// starts; false when it cannot name a function.
bool NameBefore(const EditorView &view, int parenthesis, int &wordStart, char *name, size_t capacity) {
    wordStart = static_cast<int>(view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(parenthesis), 1));
    return ReadLowerWord(view, wordStart, parenthesis, name, capacity);
}

// The tip text of the built-in function of that lower-case name; false
// when it names none.
bool TipOf(const char *name, TargetEngine engine, char *text, size_t capacity) {
    const int index = FunctionCatalogue::IndexOf(name);
    const FunctionSignature signature = FunctionCatalogue::EntryAt(index);
    if (std::strcmp(signature.name, "notafunction") == 0)
        return false;
    if (!FormatFunctionTip(signature, text, capacity))
        return false;
    AppendEngineNote(EnginesOf(index), engine, text, capacity);
    return true;
}

// The tip text of the built-in function whose name ends at the "(" at
// parenthesis; false when the word there names none, or names a method
// called on a receiver ("receiver.name(" calls a method, whatever global
// function shares its name).
bool TipBefore(const EditorView &view, int parenthesis, TargetEngine engine, char *text, size_t capacity) {
    int wordStart = 0;
    // No key is longer, so a longer word cannot name a function.
    char name[FunctionCatalogue::maxKeyLength + 1];
    return NameBefore(view, parenthesis, wordStart, name, sizeof name) && !FollowsMemberDot(view, wordStart) &&
           TipOf(name, engine, text, capacity);
}

void ShowTip(TrackedTips &tips, const EditorView &view, int position, const char *text) {
    view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
    tips.Track(view, position, text);
}

}  // namespace

bool ShowFunctionTip(const CaretContext &ctx) {
    const int parenthesis = ctx.caretPos - 1;
    int wordStart = 0;
    char name[FunctionCatalogue::maxKeyLength + 1];
    if (!NameBefore(ctx.view, parenthesis, wordStart, name, sizeof name))
        return false;
    if (FollowsMemberDot(ctx.view, wordStart))
        return ShowMemberTip(ctx, wordStart, name);
    if (ctx.memberTips)
        ctx.memberTips->Forget();
    char text[functionTipCapacity];
    if (!TipOf(name, ctx.assist.settings.engine, text, sizeof text))
        return false;
    ShowTip(ctx.assist.tips, ctx.view, ctx.caretPos, text);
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
    ctx.assist.tips.Forget();
    bool shown = false;
    for (int i = 0; i < count; ++i) {
        char text[functionTipCapacity];
        const int parenthesis = from + open[i];
        if (TipBefore(ctx.view, parenthesis, ctx.assist.settings.engine, text, sizeof text)) {
            ShowTip(ctx.assist.tips, ctx.view, parenthesis + 1, text);
            shown = true;
        }
    }
    if (shown)
        ctx.assist.tips.Follow(ctx.view, document, bufferId);
    return shown;
}
