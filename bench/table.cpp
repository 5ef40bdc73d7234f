/*
 * Builds both tables in memory from the line index alone, so the same count gives the same bytes
 * on every run.
 */
#include "table.h"

namespace {

// changed is a field number; 0 alters nothing, since v starts at 2.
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

std::string MakeOtherTable(int lines)
{
    std::string text = "; another, to compare with\r\n";
    text.reserve(static_cast<size_t>(lines) * 104 + text.size());
    const int first = lines - lines / 3;
    for (int n = 0; n < lines; ++n) {
        // With 10 lines first is 7, so i runs 7, 8, 9, then 0 to 6.
        const int i = (first + n) % lines;
        text += Line(i, i % 7 == 0 ? 6 : 0, i % 100 == 50);
    }
    return text;
}
