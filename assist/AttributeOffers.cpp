// The two offers drawn from the reference database: the attribute names of
// the ColdFusion tag being written, and the allowed values of one attribute.
#include "assist/AttributeLists.h"
#include "assist/EditorWord.h"
#include "assist/Offers.h"
#include "assist/ShowList.h"
#include "lexer/LanguageData.h"

void OfferAttributeValues(const CaretContext &ctx) {
    const int equals = ctx.wordStart - 2;
    const int start = static_cast<int>(ctx.view.Send(SCI_WORDSTARTPOSITION, static_cast<WPARAM>(equals), 1));
    // A name too long to read whole offers nothing.
    char name[attributeNameRoom];
    if (!ReadLowerWord(ctx.view, start, equals, name, attributeNameRoom))
        return;
    if (ctx.lineScan.openingTag != 1)
        return;

    const char *list = AttributeValueList(LanguageData::Instance()->database, ctx.lineScan.cfTagName, name);
    if (list)
        ShowList(ctx, ctx.typedLength, list);
}

void OfferAttributeNames(const CaretContext &ctx) {
    const char *list = AttributeNameList(LanguageData::Instance()->database, ctx.lineScan.cfTagName);
    if (list)
        ShowList(ctx, ctx.typedLength, list);
}
