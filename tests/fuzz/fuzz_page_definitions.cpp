// Random pages through the reading of a page's own definitions, as markup
// and as a script component, and through the name-at-the-caret finder of
// go to definition at every place of the first line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assist/DefinitionTarget.h"
#include "assist/OutlineEntries.h"
#include "assist/PageFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (const bool script : {false, true}) {
        const PageDefinitions definitions = ParsePageDefinitions(text.data(), text.size(), script);
        for (const PageDefinition &item : definitions.items)
            if (item.position < 0 || static_cast<size_t>(item.position) > text.size())
                __builtin_trap();
        OutlineEntries(definitions);
    }
    const size_t lineEnd = text.find('\n');
    const int line = static_cast<int>(lineEnd == std::string::npos ? (size < 4096 ? size : 4096) : lineEnd);
    for (int caret = 0; caret <= line; ++caret)
        DefinitionFileParts(DefinitionAt(text.data(), line, caret));
    return 0;
}
