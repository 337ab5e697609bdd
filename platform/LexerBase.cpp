#include "platform/LexerBase.h"

LexerBase::LexerBase() {
    for (int i = 0; i < numWordLists; ++i)
        keyWordLists[i] = new WordList;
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

int SCI_METHOD LexerBase::PropertySet(const char *key, const char *value) {
    return props.Set(key, value) ? 0 : -1;
}

const char *SCI_METHOD LexerBase::DescribeWordListSets() {
    return "";
}

int SCI_METHOD LexerBase::WordListSet(int n, const char *text) {
    if (n < 0 || n >= numWordLists)
        return -1;
    WordList replacement;
    replacement.Set(text);
    if (*keyWordLists[n] == replacement)
        return -1;
    keyWordLists[n]->Set(text);
    return 0;
}

void *SCI_METHOD LexerBase::PrivateCall(int, void *) {
    return nullptr;
}
