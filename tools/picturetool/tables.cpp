/*
 * Builds variant tables as text edits on a sample string. BigEngines and OwnEdits chain WithValues
 * calls, each of which finds one entry's line and has SetFields rewrite it, so the other lines
 * pass through byte for byte. A missing entry or field throws.
 */
#include "tables.h"

#include <stdexcept>

namespace {

const std::string Break = "\r\n";

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

// The line with its fields set, counting them from the name's, 1.
std::string SetFields(const std::string& line, const std::map<int, std::string>& values)
{
    std::string out;
    int field = 0;
    size_t at = 0;
    size_t set = 0;
    while (at < line.size()) {
        const size_t start = at;
        while (at < line.size() && Blank(line[at]))
            ++at;
        out += line.substr(start, at - start);
        const size_t begin = at;
        while (at < line.size() && !Blank(line[at]))
            ++at;
        // Only blanks were left, already copied to the output, so they don't count as a field.
        if (begin == at)
            break;
        const auto value = values.find(++field);
        out += value != values.end() ? value->second : line.substr(begin, at - begin);
        if (value != values.end())
            ++set;
    }
    // A key past the last field, or below 1, is never met, which leaves the count short.
    if (set != values.size())
        throw std::runtime_error("the sample's line is short of a field: " + line);
    return out;
}

} // namespace

std::string WithValues(const std::string& table, const std::string& entry, const std::map<int, std::string>& values)
{
    for (size_t start = 0; start < table.size();) {
        const size_t end = table.find(Break, start);
        const size_t stop = end == std::string::npos ? table.size() : end;
        const std::string line = table.substr(start, stop - start);
        // The blank after the name keeps TAXI from matching TAXICAB; the name must start the line,
        // and the first match wins.
        if (line.size() > entry.size() && line.compare(0, entry.size(), entry) == 0 && Blank(line[entry.size()]))
            return table.substr(0, start) + SetFields(line, values) + table.substr(stop);
        start = stop + Break.size();
    }
    throw std::runtime_error("the sample holds no entry " + entry);
}

std::string WithLine(const std::string& table, const std::string& line)
{
    // The table must already end in a line break, or the new line joins its last one.
    return table + line + Break;
}

std::string BigEngines(const std::string& sample)
{
    std::string mod = WithValues(sample, "ROADSTER", {{2, "1340.0"}, {10, "1.2"}});
    mod = WithValues(mod, "HAULER", {{2, "5450.0"}});
    return WithLine(mod, "DRAGSTER 1150.0 2.0 4.9 1.2 0.0 0.3 -0.3 70 1.4 0.90 0.55 5 240.0 38.0 R P 9.0 0.52 0 "
                         "30.0 1.2 0.14 0.22 0.65 55000 0.24 -0.12 0.5 0 1 1");
}

std::string OwnEdits(const std::string& sample)
{
    const std::string own = WithValues(sample, "ROADSTER", {{2, "1300.0"}});
    return WithValues(own, "TAXICAB", {{11, "0.85"}});
}
