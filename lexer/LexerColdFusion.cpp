#include "lexer/LexerColdFusion.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "lexer/CharacterClasses.h"
#include "lexer/DocumentQuery.h"
#include "lexer/LanguageData.h"
#include "lexer/ScanMarkup.h"
#include "lexer/StyleNames.h"
#include "platform/LexAccessor.h"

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

// The part of a range that lies inside the document. The host's start is
// unsigned and its length signed and, on 64-bit, wider than the walk's
// positions: a range past the end, or one whose end overflows, must neither
// wrap nor make the walk run on beyond the text.
struct DocumentRange {
    int start;
    int length;
};

DocumentRange ClampToDocument(Sci_PositionU start, Sci_Position length, int documentLength) {
    const Sci_PositionU end = static_cast<Sci_PositionU>(documentLength);
    if (start >= end || length <= 0)
        return {documentLength, 0};
    const Sci_PositionU room = end - start;
    const Sci_PositionU asked = static_cast<Sci_PositionU>(length);
    return {static_cast<int>(start), static_cast<int>(asked < room ? asked : room)};
}

}  // namespace

bool IsLexerName(const char *name) {
    if (!name)
        return false;
    size_t i = 0;
    for (; lexerName[i]; ++i) {
        if (LowerAscii(name[i]) != LowerAscii(lexerName[i]))
            return false;
    }
    return name[i] == '\0';
}

LexerColdFusion::LexerColdFusion(int interfaceVersion)
    : context(LanguageData::Instance()), interfaceVersion(interfaceVersion) {}

ILexer *LexerColdFusion::LexerFactory() {
    return Create(lvOriginal);
}

ILexer5 *LexerColdFusion::Create(int interfaceVersion) {
    try {
        return new LexerColdFusion(interfaceVersion);
    } catch (...) {
        return nullptr;
    }
}

int SCI_METHOD LexerColdFusion::Version() const {
    return interfaceVersion;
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
Sci_Position SCI_METHOD LexerColdFusion::PropertySet(const char *key, const char *value) {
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
Sci_Position SCI_METHOD LexerColdFusion::WordListSet(int n, const char *text) {
    if (n < 0 || n >= LanguageData::keywordSetCount)
        return -1;
    try {
        const size_t length = KeywordTextLength(text);
        // The editor sends every set again to each lexer it makes, nearly
        // always the same text as before: that changes nothing.
        const char *const current = context->wordListTexts[n].get();
        if (current && std::strncmp(current, text ? text : "", length) == 0 && current[length] == '\0')
            return -1;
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
        ++context->wordListChanges[n];
        return 0;
    } catch (...) {
        return -1;
    }
}

// A failed run leaves the styled document as it was before the call; the
// styles it wrote stay.
void SCI_METHOD LexerColdFusion::Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle,
                                     IDocument *document) {
    try {
        LexAccessor accessor(document);
        // An empty range is a run too: the document counts as styled after it.
        const DocumentRange range = ClampToDocument(startPos, lengthDoc, accessor.Length());
        ScanState scan;
        ScanMarkup(scan, static_cast<unsigned int>(range.start), range.length, initStyle, accessor, true,
                   scriptComponents);
        accessor.Flush();
        styledDocument = document;
    } catch (...) {
        reinterpret_cast<IDocumentHead *>(document)->SetErrorStatus(1);
    }
}

// Fold levels are written by Lex as it styles each line, so folding only
// hands back what the accessor holds; the range is not read at all.
void SCI_METHOD LexerColdFusion::Fold(Sci_PositionU, Sci_Position, int, IDocument *document) {
    try {
        LexAccessor accessor(document);
        accessor.Flush();
    } catch (...) {
        reinterpret_cast<IDocumentHead *>(document)->SetErrorStatus(1);
    }
}

// Style numbers are sparse: the count covers the highest, and the numbers in
// between have no name.
int SCI_METHOD LexerColdFusion::NamedStyles() {
    return NamedStyleCount();
}

const char *SCI_METHOD LexerColdFusion::NameOfStyle(int style) {
    return StyleName(style);
}

const char *SCI_METHOD LexerColdFusion::DescriptionOfStyle(int style) {
    return StyleDescription(style);
}

const char *SCI_METHOD LexerColdFusion::GetName() {
    return lexerName;
}

void *SCI_METHOD LexerColdFusion::PrivateCall(int operation, void *pointer) {
    return AnswerDocumentQuery(operation, pointer, styledDocument);
}

void SCI_METHOD LexerColdFusion::Release() {
    // Nothing may reach the document through this object from now on.
    styledDocument = nullptr;
    LexerBase::Release();
}
