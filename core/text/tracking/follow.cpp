#include "follow.h"

#include <algorithm>

LineEdit EditOfChange(const CharChange& change, const std::function<std::u16string(int)>& lineAfter)
{
    const int before = change.linesBefore;
    const int after = change.linesAfter;
    LineEdit edit{change.line, before, after};
    if (change.removedChars != before - 1)
        return edit; // the lines before are not known

    // Only breaks were removed: before the change the first line held what
    // precedes the change, the last what follows it, and any between were empty.
    const std::u16string first = lineAfter(0);
    const std::u16string last = after == 1 ? first : lineAfter(after - 1);
    const std::u16string head = first.substr(0, static_cast<size_t>(change.column));
    const std::u16string tail = last.substr(std::min(last.size(), static_cast<size_t>(change.endColumn)));
    const auto old = [&](int i) -> std::u16string {
        if (before == 1)
            return head + tail;
        return i == 0 ? head : i == before - 1 ? tail : std::u16string();
    };
    int lead = 0;
    while (lead < before && lead < after && old(lead) == (lead == 0 ? first : lineAfter(lead)))
        ++lead;
    int trail = 0;
    while (trail < before - lead && trail < after - lead
           && old(before - 1 - trail) == (after - 1 - trail == 0 ? first : lineAfter(after - 1 - trail)))
        ++trail;
    return {change.line + lead, before - lead - trail, after - lead - trail};
}

namespace {

// The first line's kind depends on its being first (see KindOf): a line
// that becomes the first, or stops being it, is read again as changed.
LineEdit WithFirstLine(LineEdit edit, int countBefore)
{
    const bool touchesFirst = edit.first == 0 && (edit.removed == 0 || edit.added == 0);
    if (touchesFirst && edit.removed < countBefore) {
        ++edit.removed;
        ++edit.added;
    }
    return edit;
}

} // namespace

Followed FollowEdit(const EntryBlock& before, int tailBefore, int countBefore, const LineEdit& lineEdit,
                    const std::function<LineKind(int)>& kindOf)
{
    const LineEdit edit = WithFirstLine(lineEdit, countBefore);
    const int a = edit.first;
    const int shift = edit.Shift();
    const int editEnd = a + edit.added; // first unchanged line after the edit, in the new text
    const int count = countBefore + shift;
    const int oldH = before.HeaderCount;
    const int oldE = before.EntryEnd;

    // The first line from j on that is a record line exactly when `record`
    // is. Unchanged lines are known from the old block: the header holds no
    // record line, the block nothing else, the line after it is none, and
    // the tail holds record lines. Runs of them are stepped over whole; only
    // changed lines and lines past what is known are read, and with
    // `unread` those stop the seek instead.
    const auto seek = [&](int j, bool record, bool unread = false) {
        while (j < count) {
            if (j >= a && j < editEnd) {
                if ((kindOf(j) == LineKind::Record) == record)
                    return j;
                ++j;
                continue;
            }
            const bool later = j >= editEnd;
            const int o = later ? j - shift : j;      // the same line in the old text
            const int segmentEnd = later ? count : a; // where its unchanged run ends
            int runEnd = 0;
            bool runRecord = false;
            if (o < oldH) {
                runEnd = oldH;
            } else if (o < oldE) {
                runEnd = oldE;
                runRecord = true;
            } else if (o == oldE) {
                runEnd = oldE + 1;
            } else if (o < tailBefore) {
                runEnd = tailBefore;
                runRecord = true;
            } else {
                if (unread || (kindOf(j) == LineKind::Record) == record)
                    return j;
                ++j;
                continue;
            }
            if (runRecord == record)
                return j;
            j = std::min(segmentEnd, later ? runEnd + shift : runEnd);
        }
        return count;
    };

    Followed out;
    EntryBlock& block = out.block;
    block.HeaderCount = seek(0, true);
    block.EntryEnd = seek(block.HeaderCount, false);
    block.Incorrect = block.HeaderCount >= count;
    out.tail = block.EntryEnd < count ? seek(block.EntryEnd + 1, false, true) : count;

    // Rows at the head and the tail of the list that are the same lines as
    // before stay; the rows between are replaced.
    const int newH = block.HeaderCount;
    const int newE = block.EntryEnd;
    const int oldRows = oldE - oldH;
    const int newRows = newE - newH;
    const int head = newH == oldH ? std::max(0, std::min({a, oldE, newE}) - oldH) : 0;
    const int tail = newE == oldE + shift ? std::max(0, oldE - std::max({a + edit.removed, oldH, newH - shift})) : 0;
    out.rows.from = head;
    out.rows.removed = std::max(0, oldRows - head - tail);
    out.rows.inserted = std::max(0, newRows - head - tail);
    out.rows.renamed = shift == 0 && newH == oldH && newE == oldE;
    return out;
}

int FollowPick(int line, const LineEdit& edit, const EntryBlock& after, const std::function<bool(int)>& keepsName)
{
    if (line < 0)
        return -1;
    int moved = -1;
    if (line < edit.first)
        moved = line;
    else if (line >= edit.first + edit.removed)
        moved = line + edit.Shift();
    else if (edit.removed == edit.added && keepsName(line))
        moved = line; // changed in place, one line or many at once
    return moved >= after.HeaderCount && moved < after.EntryEnd ? moved : -1;
}
