#include "codepage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodePage, EveryByteIsOneDistinctCharacterAndComesBack)
{
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = CharOfByte(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b;
        EXPECT_EQ(ByteOfChar(c), b) << "byte " << b;
    }
}

struct CharCase {
    int byte;
    char16_t c;
};

class CodePageChar : public testing::TestWithParam<CharCase> {};

TEST_P(CodePageChar, IsWindows1252AsTheWebHasIt)
{
    EXPECT_EQ(CharOfByte(static_cast<unsigned char>(GetParam().byte)), GetParam().c);
}

INSTANTIATE_TEST_SUITE_P(CodePage, CodePageChar, testing::Values(
    CharCase{0x41, u'A'}, CharCase{0x7F, 0x7F}, CharCase{0x80, u'€'}, CharCase{0x85, u'…'},
    CharCase{0x8A, u'Š'}, CharCase{0x99, u'™'}, CharCase{0x9F, u'Ÿ'}, CharCase{0xA0, 0xA0},
    CharCase{0xE9, u'é'}, CharCase{0xFF, u'ÿ'},
    // Unassigned in the code page: their C1 control characters.
    CharCase{0x81, 0x81}, CharCase{0x8D, 0x8D}, CharCase{0x8F, 0x8F}, CharCase{0x90, 0x90},
    CharCase{0x9D, 0x9D}));

TEST(CodePage, ACharacterWithoutAByteIsRefusedWhereItStands)
{
    for (const char16_t c : {u'Ω', char16_t(0x2028), char16_t(0x80), char16_t(0x9F), char16_t(0x100)})
        EXPECT_EQ(ByteOfChar(c), -1) << int(c);
    size_t bad = 0;
    EXPECT_FALSE(BytesOfChars(u"ab\u03A9c", &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(BytesOfChars(u"1\u20AC"), std::string("1\x80"));
    EXPECT_EQ(CharsOfBytes("1\x80"), u"1\u20AC");
}

} // namespace
