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

namespace {

// A run of lines whose kind is known alike: record lines or none; or a
// single line whose kind is not known.
struct Run {
    int begin = 0;
    int end = 0;
    enum { None, Record, Unknown } kind = Unknown;
};

} // namespace

std::optional<Unlisted> FollowUnlisted(const std::optional<Unlisted>& before, const EntryBlock& blockBefore, int countBefore,
                                       const LineEdit& edit, const EntryBlock& after,
                                       const std::function<LineKind(int)>& kindOf)
{
    const int count = countBefore + edit.Shift();
    if (after.Incorrect || after.EntryEnd >= count)
        return std::nullopt;

    // The text before the edit, as UnlistedRecords left it known. The first
    // line is read again: its kind depends on its being first (see KindOf).
    const int oldH = blockBefore.HeaderCount;
    const int oldE = blockBefore.EntryEnd;
    const int oldFirst = before ? before->first : countBefore;
    const auto oldRun = [&](int o) -> Run {
        if (o == 0)
            return {0, 1, Run::Unknown};
        if (o < oldH)
            return {1, oldH, Run::None};
        if (o < oldE)
            return {std::max(1, oldH), oldE, Run::Record};
        if (o < oldFirst)
            return {std::max(1, oldE), oldFirst, Run::None};
        if (o == oldFirst || o == before->last)
            return {o, o + 1, Run::Record};
        if (o < before->last)
            return {o, o + 1, Run::Unknown};
        return {before->last + 1, countBefore, Run::None};
    };
    // The same in the text after the edit, around its line j.
    const int a = edit.first;
    const int editEnd = edit.first + edit.added;
    const int shift = edit.Shift();
    const auto runAt = [&](int j) -> Run {
        if (j >= a && j < editEnd)
            return {j, j + 1, Run::Unknown};
        if (j < a) {
            const Run r = oldRun(j);
            return {r.begin, std::min(r.end, a), r.kind};
        }
        const Run r = oldRun(j - shift);
        return {std::max(r.begin + shift, editEnd), r.end + shift, r.kind};
    };
    const auto record = [&](int j, const Run& r) {
        return r.kind == Run::Unknown ? kindOf(j) == LineKind::Record : r.kind == Run::Record;
    };

    Unlisted out;
    out.end = after.EntryEnd;
    out.first = after.EntryEnd + 1;
    while (out.first < count) {
        const Run r = runAt(out.first);
        if (record(out.first, r))
            break;
        out.first = r.kind == Run::Unknown ? out.first + 1 : r.end;
    }
    if (out.first >= count)
        return std::nullopt;
    out.last = count - 1;
    while (out.last > out.first) {
        const Run r = runAt(out.last);
        if (record(out.last, r))
            break;
        out.last = r.kind == Run::Unknown ? out.last - 1 : std::max(out.first, r.begin - 1);
    }
    out.endKind = kindOf(after.EntryEnd);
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
