/*
 * Holds a text as separate lines without their breaks, plus a flag for a break at the end. SetText
 * cuts the text with SplitLines, and WriteText puts CR LF back between the lines, so lone CR and
 * LF come out as CR LF. ByteSize must count just what WriteText hands out.
 */
#include "linelist.h"

#include "breaks.h"

int LineList::Count() const
{
    return static_cast<int>(lines_.size());
}

std::string LineList::Get(int i) const
{
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it too.
    return lines_.at(static_cast<size_t>(i));
}

void LineList::Put(int i, const std::string& line)
{
    lines_.at(static_cast<size_t>(i)) = line;
}

void LineList::Clear()
{
    lines_.clear();
    // Left set, the flag would make a cleared text write a lone CR LF.
    finalBreak_ = false;
}

void LineList::SetText(std::string_view text, const Report& report)
{
    const SplitText split = SplitLines(text);
    lines_.assign(split.lines.begin(), split.lines.end());
    finalBreak_ = split.finalBreak;
    if (report)
        report(static_cast<std::int64_t>(text.size()), static_cast<std::int64_t>(text.size()));
}

std::int64_t LineList::ByteSize() const
{
    // Lines "ab" and "c" with a final break count 2 + 2 + 1 + 2 = 7 bytes.
    std::int64_t size = finalBreak_ ? 2 : 0;
    for (size_t i = 0; i < lines_.size(); ++i)
        size += static_cast<std::int64_t>(lines_[i].size()) + (i > 0 ? 2 : 0);
    return size;
}

void LineList::WriteText(const std::function<void(std::string_view)>& out) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            out("\r\n");
        out(lines_[i]);
    }
    if (finalBreak_)
        out("\r\n");
}
