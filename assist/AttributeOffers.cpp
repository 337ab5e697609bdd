// The two offers drawn from the reference database: the attribute names of
// the ColdFusion tag being written, and the allowed values of one attribute.
#include "assist/ListText.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "plugin/PluginContext.h"
#include "reference/ReferenceDatabase.h"

namespace {

// The Windows ANSI case mapping of one character.
char LowerCharacter(int ch) {
    char text[2] = {static_cast<char>(ch), '\0'};
    CharLowerA(text);
    return text[0];
}

// The attribute name from start up to end, lower-cased; false when it is
// longer than its room, as a cut name would find another attribute's values.
bool ReadAttributeName(const EditorView &view, int start, int end, char (&name)[attributeNameRoom]) {
    name[0] = '\0';
    if (start >= end)
        return true;
    // Wide enough for any start the editor may answer.
    if (static_cast<long long>(end) - start > attributeNameRoom - 1)
        return false;
    int length = 0;
    for (int position = start; position < end; ++position)
        name[length++] = LowerCharacter(view.GetCharAt(position));
    name[length] = '\0';
    return true;
}

}  // namespace

void OfferAttributeValues(const CaretContext &ctx) {
    const int equals = ctx.wordStart - 2;
    const int start = static_cast<int>(ctx.view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(equals), 1));
    char name[attributeNameRoom];
    if (!ReadAttributeName(ctx.view, start, equals, name))
        return;
    if (ctx.lineScan.openingTag != 1)
        return;

    ListText<listTextRoom> list;
    ForEachAttributeValue(PluginContext::Instance()->database, ctx.lineScan.cfTagName, name,
        [&list](const char *value) { list.Append(value, "\""); });
    if (!list.Empty())
        ShowList(ctx.view, ctx.typedLength, list.Text());
}

void OfferAttributeNames(const CaretContext &ctx) {
    ListText<listTextRoom> list;
    ForEachAttributeName(PluginContext::Instance()->database, ctx.lineScan.cfTagName,
        [&list](const char *attribute) { list.Append(attribute, "="); });
    if (!list.Empty())
        ShowList(ctx.view, ctx.typedLength, list.Text());
}
