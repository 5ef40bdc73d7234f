#pragma once

// A table for fault tests, and texts to save over it.

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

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

// What a refusal to make an unnamed file leads to: where the file system
// makes none (exFAT, many network shares) a file named by Plovik is made
// instead and the save goes on; any other refusal stops it with its reason.
struct UnnamedCase {
    int error;
    bool saved; // or stopped with the reason
};

inline void PrintTo(const UnnamedCase& c, std::ostream* os)
{
    *os << std::strerror(c.error);
}

inline const std::vector<UnnamedCase> UnnamedCases{UnnamedCase{EOPNOTSUPP, true}, UnnamedCase{EISDIR, true},
                                                   UnnamedCase{EINVAL, true}, UnnamedCase{EACCES, false},
                                                   UnnamedCase{ENOSPC, false}};
