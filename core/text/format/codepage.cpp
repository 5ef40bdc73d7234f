/*
 * Converts text between bytes and UTF-16 characters through one 32-entry table, which covers bytes
 * 0x80 to 0x9F; outside that range a byte and its character have the same number. Both directions
 * map one unit to one unit, so a position in the bytes is the same position in the characters.
 */
#include "codepage.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t CharOfByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char16_t(byte);
}

int ByteOfTypographic(char16_t c)
{
    // The place in the table gives the byte back: 0x20AC stands at 0 and gives 0x80, 0x0178 stands
    // at 31 and gives 0x9F.
    for (size_t i = 0; i < High.size(); ++i) {
        if (High[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

std::u16string CharsOfBytes(std::string_view bytes)
{
    std::u16string chars(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        chars[i] = CharOfByte(static_cast<unsigned char>(bytes[i]));
    return chars;
}

std::optional<std::string> BytesOfChars(std::u16string_view chars, size_t* bad)
{
    std::string bytes(chars.size(), '\0');
    for (size_t i = 0; i < chars.size(); ++i) {
        const int byte = ByteOfChar(chars[i]);
        if (byte < 0) {
            // `bad` is written only on failure; after a success it still holds what the caller put
            // there.
            if (bad)
                *bad = i;
            return std::nullopt;
        }
        bytes[i] = static_cast<char>(byte);
    }
    return bytes;
}
