/*
 * Keeps a running tally of how the shown table's entries stand against an OtherEntries. Add
 * appends rows one by one, while Follow carries an edit through in stages: changed rows leave the
 * tally and their groups, new names join theirs, then places are settled and the moved rows
 * compared again. A row's kind is not stored but worked out from its group, place and differs
 * flag, so a change that may alter the kind needs Count with -1 before it and +1 after. touched_
 * and mark_ are scratch space that Follow resets before it returns. Outcome reads the finished
 * state into plain results.
 */
#include "comparison.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <algorithm>
#include <optional>

namespace {

// Past this many names whose places must be counted anew, one pass over
// all rows counts them all: each on its own could cost as much.
constexpr size_t LocalScans = 8;

} // namespace

// here_ is sized from other_, not from the parameter, which has been moved from by then; this
// relies on other_ being declared before here_.
Comparison::Comparison(OtherEntries other, int columns)
    : other_(std::move(other)),
      columns_(columns),
      here_(static_cast<size_t>(other_.Groups()), 0)
{
    Clear();
}

void Comparison::Clear()
{
    rows_.clear();
    next_ = 0;
    std::fill(here_.begin(), here_.end(), 0);
    counts_ = {};
    // With no rows here yet, every named entry there is unmatched: of 10 entries with 2 indented,
    // onlyThere starts at 8.
    counts_.indentedThere = other_.IndentedCount();
    counts_.onlyThere = other_.Count() - other_.IndentedCount();
}

std::int32_t Comparison::GroupOf(std::u16string_view line, int near) const
{
    // The :: is needed: within the class, plain Indented is the constant -2, not the function.
    if (::Indented(line))
        return Indented;
    // A name with a character no byte stands for is no name there.
    const std::optional<std::string> name = BytesOfChars(FieldOf(line, 1, other_.NameSkip()));
    if (!name)
        return NotThere;
    // A right guess saves hashing the name. near can be -1, or one past the last entry when that
    // one was just matched, so its range is tested first; an indented entry has group -1 and is
    // passed over.
    if (near >= 0 && near < other_.Count() && other_.GroupOfEntry(near) >= 0 && other_.Name(near) == *name)
        return other_.GroupOfEntry(near);
    return other_.GroupOf(*name);
}

EntryKind Comparison::KindOf(const Row& row) const
{
    // Tested before the match, since MatchOf gives -1 for an indented row too and it would be
    // counted as OnlyHere.
    if (row.group == Indented)
        return EntryKind::Indented;
    if (MatchOf(row) < 0)
        return EntryKind::OnlyHere;
    return row.differs ? EntryKind::Differs : EntryKind::Same;
}

int Comparison::MatchOf(const Row& row) const
{
    // A name found three times here and twice there matches at places 0 and 1; place 2 is past the
    // size and gives -1.
    if (row.group < 0 || row.occurrence >= static_cast<unsigned>(other_.Size(row.group)))
        return -1;
    return other_.EntryOf(row.group, static_cast<int>(row.occurrence));
}

int Comparison::Match(int entry) const
{
    return MatchOf(rows_[static_cast<size_t>(entry)]);
}

std::vector<ValueDifference> Comparison::Differences(int entry, std::u16string_view line) const
{
    const int match = Match(entry);
    return match < 0 ? std::vector<ValueDifference>() : DifferingValues(line, other_.Line(match), columns_);
}

std::vector<int> Comparison::OnlyThere() const
{
    std::vector<int> out;
    // Matches fill a group from its first place up, so those from here_ on are unmatched. Groups
    // follow one another, not the file: names A, B, A come out as entries 0, 2, 1, hence the sort.
    for (int group = 0; group < other_.Groups(); ++group) {
        for (int n = here_[static_cast<size_t>(group)]; n < other_.Size(group); ++n)
            out.push_back(other_.EntryOf(group, n));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Comparison::Count(const Row& row, int sign)
{
    switch (KindOf(row)) {
    case EntryKind::Same:
        counts_.same += sign;
        break;
    case EntryKind::Differs:
        counts_.differ += sign;
        break;
    case EntryKind::OnlyHere:
        counts_.onlyHere += sign;
        break;
    case EntryKind::Indented:
        counts_.indentedHere += sign;
        break;
    }
}

void Comparison::SetHere(std::int32_t group, int count)
{
    const int size = other_.Size(group);
    std::int32_t& here = here_[static_cast<size_t>(group)];
    // Adjusts onlyThere by the change in unmatched entries. With size 3, going from 1 to 2 here
    // gives 1 - 2 = -1; going from 3 to 4 gives 0, as the surplus row matches nothing.
    counts_.onlyThere += std::max(0, size - count) - std::max(0, size - here);
    here = count;
}

void Comparison::Add(std::u16string_view line)
{
    // Tables compared are mostly in the same order: the entry after the last
    // match is tried first, which is read where the last one was.
    Row row{GroupOf(line, next_), 0, 0};
    if (row.group >= 0) {
        const std::int32_t n = here_[static_cast<size_t>(row.group)];
        row.occurrence = static_cast<unsigned>(n);
        SetHere(row.group, n + 1);
        const int match = MatchOf(row);
        row.differs = match >= 0 && ValuesDiffer(line, other_.Line(match));
        // Left alone when nothing matched, so that rows only here do not spoil the guess for the
        // next line.
        if (match >= 0)
            next_ = match + 1;
    }
    rows_.push_back(row);
    Count(row, +1);
}

Comparison::Touched& Comparison::Touch(std::int32_t group)
{
    if (mark_.empty())
        mark_.assign(here_.size(), -1);
    std::int32_t& mark = mark_[static_cast<size_t>(group)];
    if (mark < 0) {
        mark = static_cast<std::int32_t>(touched_.size());
        // The count is saved at the first touch, so Touch must run before SetHere changes it. A
        // later push_back may move the elements, so the returned reference must not be held across
        // another Touch.
        touched_.push_back({group, here_[static_cast<size_t>(group)]});
    }
    return touched_[static_cast<size_t>(mark)];
}

void Comparison::Leave(const Row& row)
{
    if (row.group < 0)
        return;
    Touched& touched = Touch(row.group);
    const int place = static_cast<int>(row.occurrence);
    // Keeps the lowest place taken away; Follow judges by it whether entries that remain have to
    // move down.
    touched.firstRemoved = touched.firstRemoved < 0 ? place : std::min(touched.firstRemoved, place);
    SetHere(row.group, here_[static_cast<size_t>(row.group)] - 1);
}

void Comparison::Place(int entry, unsigned occurrence, bool fresh, const std::function<std::u16string(int)>& lineOf,
                       int editEnd, CompareChange& out)
{
    Row& row = rows_[static_cast<size_t>(entry)];
    if (!fresh) {
        const auto size = static_cast<unsigned>(other_.Size(row.group));
        // Past the end of the group both before and after, the row stays OnlyHere: the tally
        // holds, and its line need not be read.
        if (row.occurrence >= size && occurrence >= size) {
            row.occurrence = occurrence; // only here before and after
            return;
        }
        // A fresh row skips this, because it has not been counted since it joined its group.
        Count(row, -1);
    }
    row.occurrence = occurrence;
    const int match = MatchOf(row);
    row.differs = match >= 0 && ValuesDiffer(lineOf(entry), other_.Line(match));
    Count(row, +1);
    if (entry >= editEnd)
        out.rows.push_back(entry);
}

void Comparison::ScanGroup(Touched& group, int from, const std::vector<bool>& fresh, int editEnd,
                           const std::function<std::u16string(int)>& lineOf, CompareChange& out)
{
    // The entries before the edit keep their places: the nearest one tells
    // how many come before it.
    unsigned next = 0;
    for (int e = from - 1; e >= 0; --e) {
        const Row& row = rows_[static_cast<size_t>(e)];
        if (row.group == group.group) {
            next = row.occurrence + 1;
            break;
        }
    }
    // Reaching the group's full count ends the loop early, so rows after its last entry are not
    // visited.
    const auto all = static_cast<unsigned>(here_[static_cast<size_t>(group.group)]);
    for (int e = from; next < all && e < Entries(); ++e) {
        const Row& row = rows_[static_cast<size_t>(e)];
        if (row.group != group.group)
            continue;
        const bool isFresh = e < editEnd && fresh[static_cast<size_t>(e - from)];
        if (isFresh || row.occurrence != next)
            Place(e, next, isFresh, lineOf, editEnd, out);
        ++next;
    }
}

void Comparison::Renumber(int from, const std::vector<bool>& fresh, int editEnd,
                          const std::function<std::u16string(int)>& lineOf, CompareChange& out)
{
    for (int e = 0; e < Entries(); ++e) {
        const Row& row = rows_[static_cast<size_t>(e)];
        if (row.group < 0)
            continue;
        const std::int32_t mark = mark_[static_cast<size_t>(row.group)];
        if (mark < 0 || !touched_[static_cast<size_t>(mark)].scan)
            continue;
        const auto next = static_cast<unsigned>(touched_[static_cast<size_t>(mark)].counted++);
        // Rows before the edit are counted to get the right starting number, but their own places
        // cannot have changed.
        if (e < from)
            continue;
        const bool isFresh = e < editEnd && fresh[static_cast<size_t>(e - from)];
        if (isFresh || row.occurrence != next)
            Place(e, next, isFresh, lineOf, editEnd, out);
    }
}

CompareChange Comparison::Follow(const RowChange& change, const std::function<std::u16string(int)>& lineOf)
{
    CompareChange out;
    const int from = change.from;
    // The overlap is updated in place and the rest erased or inserted: 5 rows replaced by 3 keep 3
    // and erase 2; 3 replaced by 5 keep 3 and insert 2.
    const int kept = std::min(change.removed, change.inserted);
    const int editEnd = from + change.inserted;
    // Rows the edit gave a name there, whose places are yet to be found.
    std::vector<bool> fresh(static_cast<size_t>(change.inserted), false);
    const auto join = [&](int entry, std::int32_t group) {
        Row& row = rows_[static_cast<size_t>(entry)];
        row = Row{group, 0, 0};
        // A row without a group there has no place to wait for and is counted now; the others are
        // counted once Place has compared them.
        if (group < 0) {
            Count(row, +1);
            return;
        }
        ++Touch(group).fresh;
        SetHere(group, here_[static_cast<size_t>(group)] + 1);
        fresh[static_cast<size_t>(entry - from)] = true;
    };

    // Rows changed in place: one that kept its name keeps its place.
    for (int e = from; e < from + kept; ++e) {
        const std::u16string line = lineOf(e);
        Row& row = rows_[static_cast<size_t>(e)];
        // Must come before differs or the group is overwritten, or the wrong kind would be taken
        // off the tally.
        Count(row, -1);
        const std::int32_t group = GroupOf(line);
        if (group == row.group) {
            const int match = MatchOf(row);
            row.differs = match >= 0 && ValuesDiffer(line, other_.Line(match));
            Count(row, +1);
            continue;
        }
        // Leave needs the old group and place, which join overwrites.
        Leave(row);
        join(e, group);
    }
    const auto at = rows_.begin() + from + kept;
    for (auto row = at; row != rows_.begin() + from + change.removed; ++row) {
        Count(*row, -1);
        Leave(*row);
    }
    rows_.erase(at, rows_.begin() + from + change.removed);
    // The new rows are placeholders not yet in the tally; join gives each its real group, so
    // nothing is subtracted for them.
    rows_.insert(rows_.begin() + from + kept, static_cast<size_t>(change.inserted - kept), Row{NotThere, 0, 0});
    for (int e = from + kept; e < editEnd; ++e)
        join(e, GroupOf(lineOf(e)));

    // Where a name's entries here are all the edit's, they are numbered in
    // order; where only its last ones went, the others stay. Otherwise its
    // entries past the edit are counted anew.
    size_t scans = 0;
    for (Touched& touched : touched_) {
        const int here = here_[static_cast<size_t>(touched.group)];
        // Take five entries at places 0 to 4. Losing 3 and 4 leaves here = 3 and firstRemoved = 3,
        // so no scan is needed; losing 1 leaves here = 4, and 1 < 4 means that later ones move
        // down. With fresh 0, the group was touched by Leave, so firstRemoved is set.
        touched.scan = here != touched.fresh && (touched.fresh > 0 || touched.firstRemoved < here);
        scans += touched.scan ? 1 : 0;
    }
    for (int e = from; e < editEnd; ++e) {
        if (!fresh[static_cast<size_t>(e - from)])
            continue;
        Touched& touched = touched_[static_cast<size_t>(mark_[static_cast<size_t>(rows_[static_cast<size_t>(e)].group)])];
        // counted is used up here just for groups that need no scan, so Renumber still finds it at
        // 0 for the others.
        if (!touched.scan)
            Place(e, static_cast<unsigned>(touched.counted++), true, lineOf, editEnd, out);
    }
    if (scans > LocalScans) {
        Renumber(from, fresh, editEnd, lineOf, out);
    } else {
        for (Touched& touched : touched_) {
            if (touched.scan)
                ScanGroup(touched, from, fresh, editEnd, lineOf, out);
        }
    }

    // At most one of the two loops yields anything for a group. With size 3, going from 4 here to
    // 2 frees place 2 there; going from 1 to 3 matches places 1 and 2 again.
    for (const Touched& touched : touched_) {
        const int now = here_[static_cast<size_t>(touched.group)];
        const int size = other_.Size(touched.group);
        for (int n = now; n < std::min(touched.before, size); ++n)
            out.onlyThere.push_back(other_.EntryOf(touched.group, n));
        for (int n = touched.before; n < std::min(now, size); ++n)
            out.matchedAgain.push_back(other_.EntryOf(touched.group, n));
        // Resetting just the touched marks keeps mark_ ready for the next edit without refilling
        // it for every group.
        mark_[static_cast<size_t>(touched.group)] = -1;
    }
    touched_.clear();
    // Places were settled group by group, so the rows may have been gathered out of order.
    std::sort(out.rows.begin(), out.rows.end());
    std::sort(out.onlyThere.begin(), out.onlyThere.end());
    std::sort(out.matchedAgain.begin(), out.matchedAgain.end());
    return out;
}

TablesCompared Outcome(const Comparison& comparison, const std::function<std::u16string(int)>& lineOf)
{
    TablesCompared out;
    for (int e = 0; e < comparison.Entries(); ++e) {
        const std::u16string line = lineOf(e);
        out.entries.push_back({comparison.Kind(e), comparison.Match(e), comparison.Differences(e, line)});
    }
    out.onlyThere = comparison.OnlyThere();
    out.counts = comparison.Counts();
    return out;
}

TablesCompared CompareTables(const std::vector<std::u16string>& here, const std::vector<std::string>& there, int nameSkip,
                             int columns)
{
    Comparison comparison(OtherEntries::FromEntries(there, nameSkip), columns);
    for (const std::u16string& line : here)
        comparison.Add(line);
    // Lines were added in index order, so entry e is here[e].
    return Outcome(comparison, [&](int e) { return here[static_cast<size_t>(e)]; });
}
