/*
 * Chooses and shows the tip for a call when its "(" is typed. ShowCallTip reads the name before
 * the parenthesis and tries two sources in an order set by whether a dot precedes the name; the
 * second is asked only if the first shows nothing. A tip for the page's own function is built from
 * a fresh read of the page and then tracked from the caret.
 */
#include "assist/PageFunctionTip.h"

#include "assist/EditorWord.h"
#include "assist/FunctionTip.h"
#include "assist/PageDocument.h"
#include "assist/AssistState.h"

namespace {

// A page's function names may be longer than any built-in's.
constexpr int pageNameRoom = 256;

std::string TypeOrAny(const std::string &type) {
    return type.empty() ? std::string("any") : type;
}

bool ShowPageFunctionTip(const CaretContext &ctx, const char *name) {
    // The name is empty when no word stands before the "(".
    if (!ctx.document || !name[0])
        return false;
    const PageDefinitions definitions = ReadPageDefinitions(ctx.document);
    const PageDefinition *function = definitions.FindFunction(name);
    if (!function)
        return false;
    const std::string text = PageFunctionTipText(*function, functionTipCapacity);
    if (text.empty())
        return false;
    ctx.view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(ctx.caretPos), reinterpret_cast<LPARAM>(text.c_str()));
    ctx.assist.tips.Track(ctx.view, ctx.caretPos, text.c_str());
    return true;
}

// The lower-case word that ends at the "(" into name; answers where it
// starts, -1 when it is too long.
int ReadCalledName(const EditorView &view, int parenthesis, char (&name)[pageNameRoom]) {
    const int wordStart = static_cast<int>(view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(parenthesis), 1));
    return ReadLowerWord(view, wordStart, parenthesis, name, pageNameRoom) ? wordStart : -1;
}

}  // namespace

std::string PageFunctionTipText(const PageDefinition &function, size_t capacity) {
    std::string text = TypeOrAny(function.type) + " " + function.name;
    // The extra 1 is the terminator; when not even type and name fit, the empty result means no
    // tip.
    if (capacity == 0 || text.size() + 1 > capacity)
        return std::string();
    std::string list;
    for (const PageArgument &argument : function.arguments) {
        std::string piece = TypeOrAny(argument.type) + " " + argument.name;
        if (!argument.required)
            piece = "[" + piece + "]";
        const std::string separated = (list.empty() ? "" : ", ") + piece;
        // Room for "(", what is listed, this argument and ")".
        if (text.size() + 1 + list.size() + separated.size() + 1 + 1 > capacity)
            break;
        list += separated;
    }
    // Fails only when there is no room even for "()": with a capacity of 7, "any f" stands alone.
    if (text.size() + list.size() + 2 + 1 <= capacity)
        text += "(" + list + ")";
    return text;
}

bool ShowCallTip(const CaretContext &ctx) {
    // The caret stands just after the typed "(".
    const int parenthesis = ctx.caretPos - 1;
    char name[pageNameRoom];
    const int wordStart = ReadCalledName(ctx.view, parenthesis, name);
    if (wordStart < 0)
        return false;
    // The word must not be empty, so a "(" directly after a dot is no call through a receiver.
    const bool receiver = wordStart > 0 && wordStart < parenthesis && ctx.view.GetCharAt(wordStart - 1) == '.';
    if (receiver)
        return ShowPageFunctionTip(ctx, name) || ShowFunctionTip(ctx);
    return ShowFunctionTip(ctx) || ShowPageFunctionTip(ctx, name);
}
