#pragma once

#include <optional>
#include <string>
#include <string_view>

// The tables are 8-bit text in the Western Windows code page, Windows-1252 as
// the web defines it: every byte is one distinct character, 0x80-0x9F are
// the typographic characters (0x80 is the euro sign), and the five bytes the
// code page leaves unassigned are their C1 control characters. So every byte
// comes back as it went in.
char16_t CharOfByte(unsigned char byte);

// The byte for a character, or -1 when no byte stands for it. Most
// characters are their own byte: only the others are looked up.
int ByteOfTypographic(char16_t c);
inline int ByteOfChar(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? c : ByteOfTypographic(c);
}

std::u16string CharsOfBytes(std::string_view bytes);

// The bytes for the characters; none when a character has no byte, with its
// position in `bad`.
std::optional<std::string> BytesOfChars(std::u16string_view chars, size_t* bad = nullptr);
