#pragma once

// A table for fault tests, and texts to save over it.

#include <QtGlobal>

#include <string>

inline const std::string Old = "; old table\r\n" + std::string(200, 'o') + "\r\nA 1\r\n";
inline const std::string Shorter = "; new\r\nA 2\r\n";
inline const std::string Longer = "; new table\r\n" + std::string(900, 'n') + "\r\nA 2\r\n";
inline const qint64 Size = static_cast<qint64>(Old.size());

// A table of `count` entries of one value: at some 15 bytes an entry, one
// of more than 70'000 is more than one piece (SavePiece) of a save.
inline std::string Entries(int count, const std::string& value)
{
    std::string text = "; big\r\n";
    for (int i = 0; i < count; ++i)
        text += 'E' + std::to_string(1'000'000 + i) + ' ' + value + "\r\n";
    return text;
}
