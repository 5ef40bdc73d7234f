#include "origins.h"

#include <algorithm>
#include <cstddef>

void LineOrigins::Fill(int lines, int origin)
{
    runs_.clear();
    if (lines > 0)
        runs_.push_back({0, lines, origin});
}

void LineOrigins::Reset(int lines)
{
    Fill(lines, 0);
}

void LineOrigins::Forget(int lines)
{
    Fill(lines, -1);
}

int LineOrigins::Count() const
{
    return runs_.empty() ? 0 : runs_.back().start + runs_.back().count;
}

size_t LineOrigins::After(int line) const
{
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), line, [](int l, const Run& r) { return l < r.start; });
    return static_cast<size_t>(run - runs_.begin());
}

int LineOrigins::Of(int line) const
{
    const size_t after = After(line);
    if (after == 0)
        return -1;
    const Run& r = runs_[after - 1];
    if (line >= r.start + r.count)
        return -1;
    return r.origin < 0 ? -1 : r.origin + (line - r.start);
}

void LineOrigins::Cut(int line)
{
    const size_t after = After(line);
    if (after == 0)
        return;
    Run& r = runs_[after - 1];
    if (line <= r.start || line >= r.start + r.count)
        return;
    // Cutting {0, 10, 0} at 4 leaves {0, 4, 0} and {4, 6, 4}, so lookups give the same answers as
    // before.
    const Run rest{line, r.start + r.count - line, r.origin < 0 ? -1 : r.origin + (line - r.start)};
    r.count = line - r.start;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(after), rest);
}

void LineOrigins::Follow(const LineEdit& edit)
{
    if (edit.removed == edit.added)
        return; // changed in place
    const int kept = std::min(edit.removed, edit.added);
    // The lines past those kept: removed, then as many new ones made.
    const int from = edit.first + kept;
    const int gone = edit.removed - kept;
    const int made = edit.added - kept;
    // With run edges at both ends, the removed stretch is made of whole runs and can be erased
    // without touching its neighbours.
    Cut(from);
    Cut(from + gone);
    auto first = std::lower_bound(runs_.begin(), runs_.end(), from, [](const Run& r, int l) { return r.start < l; });
    auto last = std::lower_bound(first, runs_.end(), from + gone, [](const Run& r, int l) { return r.start < l; });
    first = runs_.erase(first, last);
    if (made > 0)
        first = runs_.insert(first, Run{from, made, -1}) + 1;
    for (auto run = first; run != runs_.end(); ++run)
        run->start += made - gone;
}
