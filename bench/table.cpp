#include "table.h"

#include <string_view>

namespace {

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
    const int first = lines - lines / 3;
    for (int n = 0; n < lines; ++n) {
        const int i = (first + n) % lines;
        text += Line(i, i % 7 == 0 ? 6 : 0, i % 100 == 50);
    }
    return text;
}
