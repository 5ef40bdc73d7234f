#pragma once

#include <ostream>
#include <string>
#include <vector>

// Line breaks in and out of a sheet text, for every kind of sheet text:
// CR LF, lone CR and lone LF each end a line, a final break adds no line,
// and what is written out has CR LF.
struct BreakCase {
    std::string in;
    std::vector<std::string> lines;
    std::string out;
};

inline void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << '"';
    for (const char ch : c.in)
        *os << (ch == '\r' ? "\\r" : ch == '\n' ? "\\n" : std::string(1, ch));
    *os << '"';
}

inline const std::vector<BreakCase> BreakCases = {
    {"", {}, ""},
    {"a", {"a"}, "a"},
    {"a\r\n", {"a"}, "a\r\n"},
    {"\r\n", {""}, "\r\n"},
    {"\n\n", {"", ""}, "\r\n\r\n"},
    {"a\nb\rc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
    {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"}, // LF then CR is two breaks
    {"a\r\r\n\n", {"a", "", ""}, "a\r\n\r\n\r\n"},
    {"a\r", {"a"}, "a\r\n"},
    {"\ra", {"", "a"}, "\r\na"},
};
