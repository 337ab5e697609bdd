// The run as the plug-in makes it: the keyword sets and the database of the
// shared language data. The engine itself knows nothing of the plug-in.
#include "lexer/ScanInputs.h"

#include "lexer/LanguageData.h"
#include "lexer/ScanMarkup.h"

ScanInputs PluginRunInputs() {
    LanguageData *context = LanguageData::Instance();
    return ScanInputs{context->wordLists[0], context->wordLists[1], context->wordLists[2],
                      context->wordLists[5], context->wordLists[6], context->wordLists[7],
                      context->database,         &context->tagNames};
}

ScanState &ScanMarkup(ScanState &scan, unsigned int start, int length, int initStyle, LexAccessor &accessor,
                      bool applyStyles, bool scriptComponents) {
    return ScanMarkup(scan, PluginRunInputs(), start, length, initStyle, accessor, applyStyles, scriptComponents);
}
