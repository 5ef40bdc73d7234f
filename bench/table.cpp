#include "table.h"

std::string MakeTable(int lines)
{
    std::string text = "; generated for measuring\r\n; name and 31 values\r\n";
    text.reserve(static_cast<size_t>(lines) * 104 + text.size());
    for (int i = 0; i < lines; ++i) {
        text += "CAR";
        text += std::to_string(i);
        for (int v = 2; v <= 32; ++v) {
            text += ' ';
            text += std::to_string((i + v * 7) % 100);
        }
        text += "\r\n";
    }
    return text;
}
