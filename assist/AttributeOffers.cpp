// The two offers drawn from the reference database: the attribute names of
// the ColdFusion tag being written, and the allowed values of one attribute.
#include "assist/EditorWord.h"
#include "assist/ListText.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "lexer/LanguageData.h"
#include "reference/ReferenceDatabase.h"

void OfferAttributeValues(const CaretContext &ctx) {
    const int equals = ctx.wordStart - 2;
    const int start = static_cast<int>(ctx.view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(equals), 1));
    // A name too long to read whole offers nothing.
    char name[attributeNameRoom];
    if (!ReadLowerWord(ctx.view, start, equals, name, attributeNameRoom))
        return;
    if (ctx.lineScan.openingTag != 1)
        return;

    ListText<listTextRoom> list;
    ForEachAttributeValue(LanguageData::Instance()->database, ctx.lineScan.cfTagName, name,
        [&list](const char *value) { list.Append(value, "\""); });
    if (!list.Empty())
        ShowList(ctx.view, ctx.typedLength, list.Text());
}

void OfferAttributeNames(const CaretContext &ctx) {
    ListText<listTextRoom> list;
    ForEachAttributeName(LanguageData::Instance()->database, ctx.lineScan.cfTagName,
        [&list](const char *attribute) { list.Append(attribute, "="); });
    if (!list.Empty())
        ShowList(ctx.view, ctx.typedLength, list.Text());
}
