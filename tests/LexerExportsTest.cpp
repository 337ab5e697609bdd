// The functions through which the editing component finds the lexer, called
// with the buffers and indexes a host passes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/ILexer.h"
#include "platform/WinApi.h"

extern "C" {
// These declarations are written out by hand. C linkage keeps parameter types out of the symbol
// name, so a changed signature has to be changed here too; the linker would not report the
// difference.
int LEXER_EXPORT_CALL GetLexerCount();
void LEXER_EXPORT_CALL GetLexerName(unsigned int index, char *name, int bufferLength);
void LEXER_EXPORT_CALL GetLexerStatusText(unsigned int index, WCHAR *text, int bufferLength);
LexerFactoryFunction LEXER_EXPORT_CALL GetLexerFactory(unsigned int index);
}

namespace {

TEST(LexerExports, OneLexer) {
    EXPECT_EQ(GetLexerCount(), 1);
}

struct NameCase {
    unsigned int index;
    int bufferLength;
    const char *expected;  // null: the buffer stays as it was
};

std::ostream &operator<<(std::ostream &out, const NameCase &c) {
    return out << "index " << c.index << ", buffer " << c.bufferLength;
}

class LexerNameCut : public ::testing::TestWithParam<NameCase> {};

TEST_P(LexerNameCut, CopiesWhatFitsAndTerminates) {
    const NameCase &c = GetParam();
    char buffer[32];
    // The filler tells an untouched buffer from one that received an empty string. For a null
    // expectation all 32 bytes are compared.
    std::memset(buffer, '?', sizeof buffer);
    GetLexerName(c.index, buffer, c.bufferLength);
    if (c.expected)
        EXPECT_STREQ(buffer, c.expected);
    else
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '?'));
}

// The length counts the terminator: 4 leaves room for "Col", 11 holds the ten letters exactly, 1
// holds only the terminator and 0 allows no write. Index 5 gives the same name, so the index does
// not matter here.
INSTANTIATE_TEST_SUITE_P(Buffers, LexerNameCut,
    ::testing::Values(NameCase{0, 4, "Col"}, NameCase{0, 11, "ColdFusion"}, NameCase{0, 32, "ColdFusion"},
        NameCase{0, 1, ""}, NameCase{0, 0, nullptr}, NameCase{5, 11, "ColdFusion"}, NameCase{5, 4, "Col"},
        NameCase{5, 0, nullptr}));

TEST(LexerExports, StatusTextFitsAHostBuffer) {
    WCHAR buffer[32];
    GetLexerStatusText(0, buffer, 32);
    EXPECT_EQ(std::u16string(buffer), u"ColdFusion source file");

    // Eleven units hold ten characters and the terminator, which cuts the text after its first
    // word.
    GetLexerStatusText(0, buffer, 11);
    EXPECT_EQ(std::u16string(buffer), u"ColdFusion");
}

TEST(LexerExports, FactoryOnlyForTheFirstLexer) {
    const LexerFactoryFunction factory = GetLexerFactory(0);
    ASSERT_NE(factory, nullptr);
    ILexer *lexer = factory();
    ASSERT_NE(lexer, nullptr);
    lexer->Release();

    // Unlike the name, the factory does depend on the index.
    EXPECT_EQ(GetLexerFactory(1), nullptr);
}

}  // namespace
