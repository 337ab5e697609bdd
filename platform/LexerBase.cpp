#include "platform/LexerBase.h"

LexerBase::LexerBase() {
    NewWordLists(keyWordLists, numWordLists);
    keyWordLists[numWordLists] = nullptr;
}

LexerBase::~LexerBase() {
    for (int i = 0; i < numWordLists; ++i)
        delete keyWordLists[i];
}

int SCI_METHOD LexerBase::Version() const {
    return 0;
}

void SCI_METHOD LexerBase::Release() {
    delete this;
}

const char *SCI_METHOD LexerBase::PropertyNames() {
    return "";
}

int SCI_METHOD LexerBase::PropertyType(const char *) {
    return 0;
}

const char *SCI_METHOD LexerBase::DescribeProperty(const char *) {
    return "";
}

// The host calls this: nothing may escape. A value that cannot be stored
// leaves the set as it was and counts as no change.
Sci_Position SCI_METHOD LexerBase::PropertySet(const char *key, const char *value) {
    try {
        return props.Set(key, value) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

const char *SCI_METHOD LexerBase::DescribeWordListSets() {
    return "";
}

// Built whole before it replaces the list, so a failure leaves the old one.
Sci_Position SCI_METHOD LexerBase::WordListSet(int n, const char *text) {
    if (n < 0 || n >= numWordLists)
        return -1;
    try {
        WordList replacement;
        replacement.Set(text);
        if (*keyWordLists[n] == replacement)
            return -1;
        keyWordLists[n]->Swap(replacement);
        return 0;
    } catch (...) {
        return -1;
    }
}

void *SCI_METHOD LexerBase::PrivateCall(int, void *) {
    return nullptr;
}

int SCI_METHOD LexerBase::LineEndTypesSupported() {
    return 0;
}

int SCI_METHOD LexerBase::AllocateSubStyles(int, int) {
    return -1;
}

int SCI_METHOD LexerBase::SubStylesStart(int) {
    return -1;
}

int SCI_METHOD LexerBase::SubStylesLength(int) {
    return 0;
}

int SCI_METHOD LexerBase::StyleFromSubStyle(int subStyle) {
    return subStyle;
}

int SCI_METHOD LexerBase::PrimaryStyleFromStyle(int style) {
    return style;
}

void SCI_METHOD LexerBase::FreeSubStyles() {}

void SCI_METHOD LexerBase::SetIdentifiers(int, const char *) {}

int SCI_METHOD LexerBase::DistanceToSecondaryStyles() {
    return 0;
}

const char *SCI_METHOD LexerBase::GetSubStyleBases() {
    return "";
}

int SCI_METHOD LexerBase::NamedStyles() {
    return 0;
}

const char *SCI_METHOD LexerBase::NameOfStyle(int) {
    return "";
}

const char *SCI_METHOD LexerBase::TagsOfStyle(int) {
    return "";
}

const char *SCI_METHOD LexerBase::DescriptionOfStyle(int) {
    return "";
}

const char *SCI_METHOD LexerBase::GetName() {
    return "";
}

int SCI_METHOD LexerBase::GetIdentifier() {
    return SCLEX_AUTOMATIC;
}

// The host keeps no copy of the value: it reads the text the property set holds.
const char *SCI_METHOD LexerBase::PropertyGet(const char *key) {
    try {
        return props.Get(key);
    } catch (...) {
        return "";
    }
}
