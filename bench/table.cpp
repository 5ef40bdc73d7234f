/*
 * Builds tables in memory for measuring and comparing. An entry's values follow from its number
 * alone, so the tables agree except where a builder changes, renames, moves, drops or adds
 * something. MakeBaseTable repeats the formula of Line, and the two must stay alike or every entry
 * would differ from the base.
 */
#include "table.h"

#include <string_view>

namespace {

// changed counts fields with the name as 1, so 0 changes none.
std::string Line(int i, int changed, bool renamed)
{
    std::string line = renamed ? "MOD" : "CAR";
    line += std::to_string(i);
    for (int v = 2; v <= 32; ++v) {
        line += ' ';
        line += std::to_string((i + v * 7 + (v == changed ? 1 : 0)) % 100);
    }
    return line + "\r\n";
}

} // namespace

std::string MakeTable(int lines)
{
    std::string text = "; generated for measuring\r\n; name and 31 values\r\n";
    text.reserve(static_cast<size_t>(lines) * 104 + text.size());
    for (int i = 0; i < lines; ++i)
        text += Line(i, 0, false);
    return text;
}

std::string MakeTableWithWords(int lines, int every)
{
    std::string text = MakeTable(lines);
    // Each entry's line starts "CARi "; its Mass follows.
    std::string out;
    out.reserve(text.size() + static_cast<size_t>(lines / every) * 8);
    size_t at = 0;
    for (int i = 0, line = 0; at < text.size(); ++line) {
        const size_t end = text.find("\r\n", at) + 2;
        std::string_view row(text.data() + at, end - at);
        // i moves on only past the two header lines: with every = 3, CAR2 and CAR5 get the word.
        if (line >= 2 && i++ % every == every - 1) {
            const size_t mass = row.find(' ') + 1;
            out.append(row.substr(0, mass)).append("heavy").append(row.substr(row.find(' ', mass)));
        } else {
            out.append(row);
        }
        at = end;
    }
    return out;
}

std::string MakeOtherTable(int lines)
{
    std::string text = "; another, to compare with\r\n";
    text.reserve(static_cast<size_t>(lines) * 104 + text.size());
    // With 10 lines the order is 7, 8, 9, then 0 to 6.
    const int first = lines - lines / 3;
    for (int n = 0; n < lines; ++n) {
        const int i = (first + n) % lines;
        text += Line(i, i % 7 == 0 ? 6 : 0, i % 100 == 50);
    }
    return text;
}

std::string MakeBaseTable(int lines)
{
    std::string text = "; the table both were made from\r\n";
    text.reserve(static_cast<size_t>(lines) * 104 + text.size());
    for (int i = 0; i < lines; ++i) {
        // Both other tables hold CAR500, so it is new on both sides.
        if (i % 1000 == 500)
            continue;
        std::string line = "CAR" + std::to_string(i);
        for (int v = 2; v <= 32; ++v) {
            int changed = v == 3 && i % 11 == 0 ? 1 : 0;
            // Here MakeTable adds 0 and MakeOtherTable 1: entry 14 matches the other table, 7
            // matches MakeTable's, and 77 neither.
            if (v == 6 && i % 7 == 0)
                changed = i % 77 == 0 ? 2 : (i % 14 == 0 ? 1 : 0);
            line += ' ' + std::to_string((i + v * 7 + changed) % 100);
        }
        text += line + "\r\n";
        if (i % 1000 == 999)
            text += "OLD" + std::to_string(i) + " 1 2 3\r\n";
    }
    return text;
}
