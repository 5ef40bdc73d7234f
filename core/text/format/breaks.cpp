#include "breaks.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the next `c` is from `from` on; the text's size when there is none.
size_t Next(std::string_view text, size_t from, char c)
{
    if (from >= text.size())
        return text.size();
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

} // namespace

SplitText SplitLines(std::string_view text)
{
    // Looked for a byte at a time, the breaks were the largest cost of a
    // load at a million lines: memchr finds each kind many bytes at a time,
    // and looks for it again only once it was passed.
    SplitText out;
    size_t start = 0;
    size_t cr = Next(text, 0, '\r');
    size_t lf = Next(text, 0, '\n');
    while (start < text.size()) {
        const size_t end = std::min(cr, lf);
        if (end == text.size())
            break;
        out.lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (cr < start)
            cr = Next(text, start, '\r');
        if (lf < start)
            lf = Next(text, start, '\n');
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
