#include "lexer/LexerColdFusion.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "plugin/PluginContext.h"

const char lexerName[] = "ColdFusion";
const WCHAR lexerStatusText[] = WIDE_TEXT("ColdFusion source file");

namespace {

const char scriptComponentsProperty[] = "lexer.coldfusion.script.components";
const char scriptComponentsDescription[] =
    "Set to 0 to style a component written in script syntax (component { ... }) as a page of markup, "
    "not as cfscript.";

// As the editing component reads a number property: an empty value keeps the
// default, any other text counts by its leading integer.
bool FlagValue(const char *value, bool byDefault) {
    if (!value || !*value)
        return byDefault;
    return std::atoi(value) != 0;
}

size_t KeywordTextLength(const char *text) {
    size_t length = 0;
    while (text && length < LexerColdFusion::maxKeywordTextLength && text[length])
        ++length;
    return length;
}

std::unique_ptr<char[]> CopyText(const char *text, size_t length) {
    std::unique_ptr<char[]> copy(new char[length + 1]);
    if (length > 0)
        std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace

LexerColdFusion::LexerColdFusion() : context(PluginContext::Instance()) {}

ILexer *LexerColdFusion::LexerFactory() {
    try {
        return new LexerColdFusion;
    } catch (...) {
        return nullptr;
    }
}

const char *SCI_METHOD LexerColdFusion::PropertyNames() {
    return scriptComponentsProperty;
}

const char *SCI_METHOD LexerColdFusion::DescribeProperty(const char *name) {
    if (name && std::strcmp(name, scriptComponentsProperty) == 0)
        return scriptComponentsDescription;
    return "";
}

// For the script-component property, answers 0 only when the way documents
// are styled changes, so that the host restyles exactly then.
int SCI_METHOD LexerColdFusion::PropertySet(const char *key, const char *value) {
    if (!key || std::strcmp(key, scriptComponentsProperty) != 0)
        return LexerBase::PropertySet(key, value);
    // Out of memory: nothing changed, and the host hears so.
    try {
        props.Set(key, value);
    } catch (...) {
        return -1;
    }
    const bool wanted = FlagValue(value, true);
    if (wanted == scriptComponents)
        return -1;
    scriptComponents = wanted;
    return 0;
}

// Answers 0 when the set changed (the host then restyles), -1 otherwise.
// Everything is built before anything shared changes; the commit cannot
// fail, so a failure leaves the list and both texts as they were.
int SCI_METHOD LexerColdFusion::WordListSet(int n, const char *text) {
    if (n < 0 || n >= PluginContext::keywordSetCount)
        return -1;
    try {
        const size_t length = KeywordTextLength(text);
        std::unique_ptr<char[]> lowered = CopyText(text, length);
        CharLowerA(lowered.get());

        WordList candidate;
        candidate.Set(lowered.get());
        if (candidate == *context->wordLists[n])
            return -1;
        std::unique_ptr<char[]> original = CopyText(text, length);

        context->wordLists[n]->Swap(candidate);
        context->wordListTexts[n] = std::move(original);
        context->wordListTextsLower[n] = std::move(lowered);
        return 0;
    } catch (...) {
        return -1;
    }
}

// A failed run leaves the shared record as it was before the call; the
// styles it wrote stay.
void SCI_METHOD LexerColdFusion::Lex(unsigned int startPos, int lengthDoc, int initStyle, IDocument *document) {
    IDocument *const previousDocument = context->lastDocument;
    const int previousBufferId = context->styledBufferId;
    try {
        context->lastDocument = document;
        LexAccessor accessor(document);
        ScanState scan;
        ScanMarkup(scan, startPos, lengthDoc, initStyle, accessor, true, scriptComponents);
        accessor.Flush();
    } catch (...) {
        context->lastDocument = previousDocument;
        context->styledBufferId = previousBufferId;
        document->SetErrorStatus(1);
    }
}

// Fold levels are written by Lex as it styles each line, so folding only
// hands back what the accessor holds.
void SCI_METHOD LexerColdFusion::Fold(unsigned int, int, int, IDocument *document) {
    try {
        LexAccessor accessor(document);
        accessor.Flush();
    } catch (...) {
        document->SetErrorStatus(1);
    }
}
