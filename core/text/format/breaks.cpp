#include "breaks.h"

SplitText SplitLines(std::string_view text)
{
    SplitText out;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        out.lines.push_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        out.lines.push_back(text.substr(start));
    out.finalBreak = !text.empty() && start == text.size();
    return out;
}

std::string NormaliseBreaks(std::string_view text)
{
    const SplitText split = SplitLines(text);
    std::string out;
    out.reserve(text.size() + split.lines.size());
    for (size_t i = 0; i < split.lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += split.lines[i];
    }
    if (split.finalBreak)
        out += "\r\n";
    return out;
}
