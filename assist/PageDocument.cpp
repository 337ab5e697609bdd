/*
 * Copies a page out of its document and has it parsed into definitions, or into a line of function
 * names for use while typing. The full read stops at pageReadLimit, whereas the names are given up
 * altogether for a page above the smaller limit.
 */
#include "assist/PageDocument.h"

#include <string>

#include "lexer/ScriptComponent.h"
#include "platform/LexAccessor.h"


PageDefinitions ReadPageDefinitions(IDocument *document) {
    if (!document)
        return PageDefinitions();
    LexAccessor accessor(document);
    const int documentLength = accessor.Length();
    if (documentLength <= 0)
        return PageDefinitions();
    const bool cut = static_cast<size_t>(documentLength) > pageReadLimit;
    const int length = cut ? static_cast<int>(pageReadLimit) : documentLength;
    const bool scriptComponent = IsScriptComponent(accessor);
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (int position = 0; position < length;) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(position, available);
        // Without this a stretch of no bytes would never advance position, and the loop would not
        // end.
        if (available <= 0)
            break;
        // The stretch may reach past the limit, so its tail is dropped.
        if (available > length - position)
            available = length - position;
        text.append(bytes, static_cast<size_t>(available));
        position += available;
    }
    PageDefinitions definitions = ParsePageDefinitions(text.data(), text.size(), scriptComponent);
    // Keeps a cut reported by the parser as well as the one made here.
    definitions.cut = definitions.cut || cut;
    return definitions;
}

std::string PageFunctionNames(IDocument *document) {
    if (!document)
        return std::string();
    {
        // The inner block ends this accessor before ReadPageDefinitions opens its own on the same
        // document.
        LexAccessor accessor(document);
        if (accessor.Length() <= 0 || static_cast<size_t>(accessor.Length()) > keystrokeReadLimit)
            return std::string();
    }
    std::string names;
    // The loop holds a member of the returned value, which keeps that whole value alive until the
    // loop ends.
    for (const PageDefinition &item : ReadPageDefinitions(document).items)
        if (item.kind == PageDefinition::Kind::Function)
            names += (names.empty() ? "" : " ") + item.name;
    return names;
}
