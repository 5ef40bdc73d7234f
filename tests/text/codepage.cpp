/*
 * Checks the mapping between single bytes and UTF-16 characters in both directions, first one at a
 * time and then for whole strings. The first test needs no table: it shows that the 256 bytes give
 * 256 different characters and that each leads back to its byte. The tables then pin which
 * character a byte gives, since a mapping with two entries exchanged would still pass the first
 * test. The last test covers characters that have no byte.
 */
#include "core/text/format/codepage.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

TEST(CodePage, EveryByteIsOneDistinctCharacterAndComesBack)
{
    std::set<char16_t> seen;
    // An int, as an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const char16_t c = CharOfByte(static_cast<unsigned char>(b));
        // The insertion fails if an earlier byte gave the same character.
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

// 0x7F and 0xA0 stand on either side of the range 0x80 to 0x9F, and like 0xE9 and 0xFF they keep
// their own value as a character.
INSTANTIATE_TEST_SUITE_P(CodePage, CodePageChar,
                         testing::Values(CharCase{0x41, u'A'}, CharCase{0x7F, 0x7F}, CharCase{0x80, u'€'},
                                         CharCase{0x85, u'…'}, CharCase{0x8A, u'Š'}, CharCase{0x99, u'™'},
                                         CharCase{0x9F, u'Ÿ'}, CharCase{0xA0, 0xA0}, CharCase{0xE9, u'é'},
                                         CharCase{0xFF, u'ÿ'},
                                         // Unassigned in the code page: their C1 control characters.
                                         CharCase{0x81, 0x81}, CharCase{0x8D, 0x8D}, CharCase{0x8F, 0x8F},
                                         CharCase{0x90, 0x90}, CharCase{0x9D, 0x9D}));

// All 32 of 0x80 to 0x9F by value, as the WHATWG index of windows-1252
// gives them: a swap of two shows.
TEST(CodePage, EachTypographicByteIsItsOwnCharacter)
{
    const struct {
        int byte;
        char16_t c;
        const char* name;
    } index[] = {
        {0x80, 0x20AC, "euro sign"},
        {0x81, 0x0081, "unassigned"},
        {0x82, 0x201A, "single low-9 quotation mark"},
        {0x83, 0x0192, "f with hook"},
        {0x84, 0x201E, "double low-9 quotation mark"},
        {0x85, 0x2026, "ellipsis"},
        {0x86, 0x2020, "dagger"},
        {0x87, 0x2021, "double dagger"},
        {0x88, 0x02C6, "circumflex accent"},
        {0x89, 0x2030, "per mille sign"},
        {0x8A, 0x0160, "S with caron"},
        {0x8B, 0x2039, "single left-pointing angle quotation mark"},
        {0x8C, 0x0152, "ligature OE"},
        {0x8D, 0x008D, "unassigned"},
        {0x8E, 0x017D, "Z with caron"},
        {0x8F, 0x008F, "unassigned"},
        {0x90, 0x0090, "unassigned"},
        {0x91, 0x2018, "left single quotation mark"},
        {0x92, 0x2019, "right single quotation mark"},
        {0x93, 0x201C, "left double quotation mark"},
        {0x94, 0x201D, "right double quotation mark"},
        {0x95, 0x2022, "bullet"},
        {0x96, 0x2013, "en dash"},
        {0x97, 0x2014, "em dash"},
        {0x98, 0x02DC, "small tilde"},
        {0x99, 0x2122, "trade mark sign"},
        {0x9A, 0x0161, "s with caron"},
        {0x9B, 0x203A, "single right-pointing angle quotation mark"},
        {0x9C, 0x0153, "ligature oe"},
        {0x9D, 0x009D, "unassigned"},
        {0x9E, 0x017E, "z with caron"},
        {0x9F, 0x0178, "Y with diaeresis"},
    };
    // The loop checks only the rows it finds, so a row lost from the table would otherwise go
    // unnoticed.
    ASSERT_EQ(std::size(index), 32u);
    for (const auto& entry : index) {
        // As ints, so that a failure prints the two code points as numbers.
        EXPECT_EQ(int(CharOfByte(static_cast<unsigned char>(entry.byte))), int(entry.c)) << entry.name;
        EXPECT_EQ(ByteOfChar(entry.c), entry.byte) << entry.name;
    }
}

TEST(CodePage, ACharacterWithoutAByteIsRefusedWhereItStands)
{
    // U+0080 and U+009F are refused because the bytes 0x80 and 0x9F stand for the euro sign and Y
    // with diaeresis. U+2028 and U+0100 would pass as 0x28 and 0x00 if only their low byte were
    // looked at.
    for (const char16_t c : {u'Ω', char16_t(0x2028), char16_t(0x80), char16_t(0x9F), char16_t(0x100)})
        EXPECT_EQ(ByteOfChar(c), -1) << int(c);
    // Starts at a value other than the expected 2, so the call has to set it.
    size_t bad = 0;
    EXPECT_FALSE(BytesOfChars(u"ab\u03A9c", &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(BytesOfChars(u"1\u20AC"), std::string("1\x80"));
    EXPECT_EQ(CharsOfBytes("1\x80"), u"1\u20AC");
}

} // namespace
