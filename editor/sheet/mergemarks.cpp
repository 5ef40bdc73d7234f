/*
 * Keeps three masks for each entry, one bit a column, for values changed there, changed here and
 * in conflict. A rescan of the entry model fills them anew; an edit shifts them, then recounts the
 * entries it put in and those whose match moved, which are announced once the model's rows have
 * followed. Both comparisons must outlive this object and hear of each edit before it does, since
 * a recount builds on their matches.
 */
#include "mergemarks.h"

#include "chars.h"
#include "core/text/rules/samenumber.h"
#include "entrymodel.h"
#include "tablecomparison.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// 3452 and 3452.0 are one value on every side: a mod saved through a
// spreadsheet does not show every cell as changed there.
bool SameValueOrNumber(std::string_view one, std::string_view other)
{
    return one == other || SameNumber(one, other);
}

int Total(const ColumnDifferences& columns)
{
    int total = 0;
    // The column equal to Columns() is counted too, hence the <=.
    for (int column = 0; column <= columns.Columns(); ++column)
        total += columns.Count(column);
    return total;
}

} // namespace

MergeMarks::MergeMarks(const TableComparison& theirs, const TableComparison& base, const QTextDocument* text,
                       EntryModel* entries)
    : theirs_(theirs),
      base_(base),
      three_(theirs.Compared(), base.Compared(), SameValueOrNumber),
      text_(text),
      entries_(entries),
      there_(theirs.Compared().Columns()),
      here_(theirs.Compared().Columns()),
      conflicts_(theirs.Compared().Columns())
{
    AddAll();
    // Connected after both comparisons: they have followed when this does.
    connect(entries_, &EntryModel::Following, this, [this](const RowChange& change, int header) {
        // The marks shift first, so that the recounts below can use entry numbers as they are
        // after the edit. The header comes with the signal because the model still holds its old
        // one at this point.
        for (ColumnDifferences* marks : {&there_, &here_, &conflicts_})
            marks->Replace(change.from, change.removed, change.inserted);
        for (int entry = change.from; entry < change.from + change.inserted; ++entry)
            Recount(entry, header);
        // Entries past the edit whose match moved, here or in the base.
        std::vector<int> moved = theirs_.Pending();
        moved.insert(moved.end(), base_.Pending().begin(), base_.Pending().end());
        // An entry pending in both comparisons is recounted and announced once: 3, 7 and 7, 9
        // become 3, 7, 9.
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        for (const int entry : moved)
            Recount(entry, header);
        pending_ = std::move(moved);
    });
    connect(entries_, &EntryModel::Rescanned, this, &MergeMarks::AddAll);
    // The list is emptied as it is sent, so no entry is announced again with the next edit.
    connect(entries_, &EntryModel::Followed, this, [this] { emit RowsMerged(std::exchange(pending_, {})); });
}

void MergeMarks::AddAll()
{
    const int rows = entries_->rowCount();
    for (ColumnDifferences* marks : {&there_, &here_, &conflicts_})
        marks->Reset(rows);
    const int header = rows > 0 ? entries_->LineOf(0) : 0;
    for (int entry = 0; entry < rows; ++entry)
        Recount(entry, header);
}

void MergeMarks::Recount(int entry, int header)
{
    // Most entries are known the same without reading their lines.
    if (three_.Match(entry).KnownSame()) {
        // Marks from before the edit may still be set, so a match known to be the same has to
        // clear them.
        for (ColumnDifferences* marks : {&there_, &here_, &conflicts_})
            marks->Set(entry, 0);
        return;
    }
    const EntryMerge merged = three_.Entry(
        entry, [&](int e) { return std::u16string(View(text_->findBlockByNumber(header + e).text())); });
    std::uint32_t there = 0, here = 0, conflicts = 0;
    for (const ValueMerge& value : merged.values) {
        // Column 3 sets the value 8; a column has to stay below 32 to fit the mask.
        const std::uint32_t bit = 1u << value.column;
        switch (value.change) {
        case ValueChange::ChangedThere:
            there |= bit;
            break;
        case ValueChange::ChangedHere:
            here |= bit;
            break;
        case ValueChange::Conflict:
            conflicts |= bit;
            break;
        case ValueChange::Same:
        case ValueChange::ChangedAlike:
            break;
        }
    }
    there_.Set(entry, there);
    here_.Set(entry, here);
    conflicts_.Set(entry, conflicts);
}

EntryMerge MergeMarks::Entry(int entry) const
{
    // The header is the model's own, so this fits the text once the model has followed an edit,
    // not while Following is being sent.
    const int header = entries_->rowCount() > 0 ? entries_->LineOf(0) : 0;
    return three_.Entry(entry, [&](int e) { return std::u16string(View(text_->findBlockByNumber(header + e).text())); });
}

int MergeMarks::ConflictCount() const
{
    return Total(conflicts_);
}

int MergeMarks::ChangedThereCount() const
{
    return Total(there_);
}

int MergeMarks::ChangedHereCount() const
{
    return Total(here_);
}
