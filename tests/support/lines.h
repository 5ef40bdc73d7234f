#pragma once

// Lines of tables for tests, in plain C++.

#include "core/text/format/column.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// Lines joined by CR LF with a final break, as a saved table holds them.
inline std::string Crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

inline std::string Crlf(std::initializer_list<std::string> lines)
{
    return Crlf(std::vector<std::string>(lines));
}

// A record line: the name and the values separated by single spaces, the
// values being the stem and their field numbers ("v2", "v3", ...).
inline std::string Record(const std::string& name, int values, const std::string& stem = "v")
{
    std::string line = name;
    for (int i = 2; i < values + 2; ++i)
        line += ' ' + stem + std::to_string(i);
    return line;
}

// Values from..to of the stem as a composed line has them: each followed by
// one space.
inline std::string Values(const std::string& stem, int from, int to)
{
    std::string out;
    for (int i = from; i <= to; ++i)
        out += stem + std::to_string(i) + ' ';
    return out;
}

// Value columns holding these fields, each a code when its field is among `codes`.
inline std::vector<Column> ColumnsOf(const std::vector<int>& fields, const std::vector<int>& codes = {})
{
    std::vector<Column> columns;
    for (const int field : fields)
        columns.push_back({field, "", "", std::find(codes.begin(), codes.end(), field) != codes.end()});
    return columns;
}
