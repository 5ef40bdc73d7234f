/*
 * Puts the grid model's entries in sorted or filtered order, and adds the entries found only in
 * the compared table as extra rows at the bottom. order_ maps a row to its entry while a sort or
 * filter is on; otherwise row and entry are the same number and order_ is not read. Arrange builds
 * order_ and there_ from scratch, inside a reset or Rearrange, while the handlers in MirrorRows
 * patch them as the source's rows come and go. moving_ stays true while rows are being changed.
 */
#include "gridproxy.h"

#include "core/text/rules/gridsort.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/mergemarks.h"
#include "editor/sheet/tablecomparison.h"
#include "editor/window/messages.h"
#include "gridmodel.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

namespace {

// Entries removed from a sorted grid row by row; more are shown anew.
constexpr int FewRows = 64;

// A cell sorts by the bytes its characters stand for.
SortKey CellKey(const QString& cell)
{
    // Text that can't be turned into bytes still needs a key, so its UTF-8 form is used instead.
    const std::optional<std::string> bytes = Bytes(cell);
    return KeyOf(bytes ? *bytes : cell.toStdString());
}

} // namespace

// The base class doesn't carry the source's row changes over by itself, so MirrorRows connects
// them one by one.
GridProxy::GridProxy(GridModel* grid, QObject* parent) : QAbstractProxyModel(parent), fileOrder_(grid)
{
    setSourceModel(grid);
    MirrorRows();
}

// The rows follow the grid's, as it follows the text: in the file's order
// one for one, and sorted by moving row numbers.
void GridProxy::MirrorRows()
{
    connect(fileOrder_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        moving_ = true;
        beginResetModel();
    });
    connect(fileOrder_, &QAbstractItemModel::modelReset, this, [this] {
        // Loaded again, or most lines changed at once: in the file's
        // order, under the same filter.
        sortColumn_ = -1;
        Arrange();
        endResetModel();
        moving_ = false;
    });
    connect(fileOrder_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        moving_ = true;
        if (!Mapped()) {
            beginRemoveRows({}, first, last);
            return;
        }
        // Many, one by one, would cost each the whole order: the grid is
        // shown anew, in the same order, without them.
        if (last - first + 1 > FewRows) {
            resetting_ = true;
            beginResetModel();
            return;
        }
        // The rows of those entries, wherever the sort put them, last first.
        for (int row = static_cast<int>(order_.size()) - 1; row >= 0; --row) {
            const int entry = order_[static_cast<size_t>(row)];
            if (entry < first || entry > last)
                continue;
            beginRemoveRows({}, row, row);
            order_.erase(order_.begin() + row);
            endRemoveRows();
        }
    });
    connect(fileOrder_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (!Mapped()) {
            endRemoveRows();
        } else {
            if (resetting_)
                std::erase_if(order_, [&](int entry) { return entry >= first && entry <= last; });
            // Entries after the removed ones move up to close the gap: with 3 to 5 removed, entry
            // 8 becomes 5. Removed entries must be out of order_ by now, or their numbers would be
            // mistaken for those that take their place.
            for (int& entry : order_) {
                if (entry > last)
                    entry -= last - first + 1;
            }
            if (resetting_) {
                resetting_ = false;
                endResetModel();
            }
        }
        moving_ = false;
    });
    connect(fileOrder_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        moving_ = true;
        // With a sort or filter on, nothing is announced yet: where a new entry goes, and whether
        // it shows at all, is settled once it is in.
        if (!Mapped())
            beginInsertRows({}, first, last);
    });
    connect(fileOrder_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (!Mapped()) {
            endInsertRows();
            moving_ = false;
            return;
        }
        // The rows there are stay where they are. New ones go to the end of
        // a sorted grid; under a filter, those that hold its text join.
        for (int& entry : order_) {
            if (entry >= first)
                entry += last - first + 1;
        }
        if (Filtered()) {
            Join(first, last);
        } else {
            // The end of order_ is also the end of the entry rows, so new entries land above the
            // rows that are only there.
            const int end = static_cast<int>(order_.size());
            beginInsertRows({}, end, end + last - first);
            for (int entry = first; entry <= last; ++entry)
                order_.push_back(entry);
            endInsertRows();
        }
        moving_ = false;
    });
    // A comparison shows the rows only there, and hides the same ones on ask.
    connect(fileOrder_, &GridModel::ComparisonChanged, this, [this] {
        Rearrange([&] {
            // Without a comparison no entry differs, so leaving this on would empty the grid.
            if (!fileOrder_->Comparison())
                onlyDifferences_ = false;
            Arrange();
        });
    });
    connect(fileOrder_, &GridModel::ThereChanged, this, &GridProxy::FollowThere);
    connect(fileOrder_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // An edit can make a hidden entry pass the filter, and it joins. One that no longer passes
        // stays in sight until the rows are next arranged, so a row doesn't vanish under the
        // user's edit.
        if (Filtered())
            Join(from.row(), to.row());
        // Once mapped, the changed entries may be scattered over the grid, so all rows are told
        // instead of each being looked up.
        if (!Mapped())
            emit dataChanged(index(from.row(), from.column()), index(to.row(), to.column()));
        else if (rowCount() > 0)
            emit dataChanged(index(0, from.column()), index(rowCount() - 1, to.column()));
    });
}

QModelIndex GridProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridProxy::parent(const QModelIndex&) const
{
    return {};
}

int GridProxy::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Mapped, the rows are those of the order, which follows the grid's
    // after they have changed.
    return EntryRows() + static_cast<int>(there_.size());
}

int GridProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fileOrder_->columnCount();
}

// Gives -1 for rows out of range and for those only in the other table, which lie past
// EntryRows(). Callers take -1 to mean no entry here.
int GridProxy::EntryOf(int row) const
{
    if (row < 0 || row >= EntryRows())
        return -1;
    return Mapped() ? order_[static_cast<size_t>(row)] : row;
}

int GridProxy::EntryRows() const
{
    return Mapped() ? static_cast<int>(order_.size()) : fileOrder_->rowCount();
}

// The rows only there come right after the entry rows. With 10 entry rows and 3 of these, row 11
// gives there_[1], while rows 9 and 13 give -1.
int GridProxy::ThereOf(int row) const
{
    const int at = row - EntryRows();
    return at >= 0 && at < static_cast<int>(there_.size()) ? there_[static_cast<size_t>(at)] : -1;
}

QVariant GridProxy::data(const QModelIndex& index, int role) const
{
    const int there = index.isValid() ? ThereOf(index.row()) : -1;
    // Entry rows go to the base class, which maps them to the source. A row only there has no
    // source index, so it is answered below from the comparison, which is open whenever there_ has
    // rows to show.
    if (there < 0)
        return QAbstractProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fileOrder_->ThereCell(there, index.column());
    case GridModel::ThereRole:
        return true;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (const MergeMarks* merge = fileOrder_->Merge())
            return Messages::MergedThere(merge->Three().OnlyThere(there).change == EntryChange::AddedThere,
                                         fileOrder_->Comparison()->Name(), fileOrder_->Base()->Name());
        return Messages::OnlyThere(fileOrder_->Comparison()->Name());
    default:
        return {};
    }
}

// Rows only there have no source index to take flags from, so theirs are given here; without them
// they could not be selected.
Qt::ItemFlags GridProxy::flags(const QModelIndex& index) const
{
    // Another file's rows are only read.
    if (index.isValid() && ThereOf(index.row()) >= 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return QAbstractProxyModel::flags(index);
}

bool GridProxy::Shows(int entry) const
{
    return (filter_.isEmpty() || fileOrder_->Holds(entry, filter_)) && (!onlyDifferences_ || fileOrder_->Differs(entry));
}

// Under a filter alone order_ is ascending and can be searched by halves: in 2, 5, 9 entry 5 is
// row 1, and 6 lands on 9 and gives -1. A sort breaks that order, so then order_ is searched from
// end to end.
int GridProxy::RowOf(int entry) const
{
    if (!Mapped())
        return entry >= 0 && entry < rowCount() ? entry : -1;
    if (!Sorted()) {
        const auto found = std::lower_bound(order_.begin(), order_.end(), entry);
        return found == order_.end() || *found != entry ? -1 : static_cast<int>(found - order_.begin());
    }
    const auto found = std::find(order_.begin(), order_.end(), entry);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

QModelIndex GridProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const int entry = proxyIndex.isValid() ? EntryOf(proxyIndex.row()) : -1;
    return entry < 0 ? QModelIndex() : fileOrder_->index(entry, proxyIndex.column());
}

QModelIndex GridProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    const int row = sourceIndex.isValid() ? RowOf(sourceIndex.row()) : -1;
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

// The columns are the same in both models, so the section is passed on as it is. No row is needed
// for this, and the headings stay when a filter leaves nothing to show.
QVariant GridProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    return fileOrder_->headerData(section, orientation, role);
}

// Adds those of the entries first to last that now pass the filter and aren't shown; it takes none
// out. The table of shown entries is built once, which spares a search of order_ for each entry.
// The numbers in order_ must already be those of the source, as they index it.
void GridProxy::Join(int first, int last)
{
    const bool moving = moving_;
    moving_ = true;
    std::vector<bool> shown(static_cast<size_t>(fileOrder_->rowCount()));
    for (const int entry : order_)
        shown[static_cast<size_t>(entry)] = true;
    for (int entry = first; entry <= last; ++entry) {
        if (!shown[static_cast<size_t>(entry)] && Shows(entry))
            Insert(entry);
    }
    moving_ = moving;
}

// Shows an entry even if the filter would hide it, until the rows are next arranged. It does
// nothing when every entry is shown anyway, when the number is out of range or when the entry
// already has a row.
void GridProxy::Keep(int entry)
{
    if (!Mapped() || entry < 0 || entry >= fileOrder_->rowCount() || RowOf(entry) >= 0)
        return;
    const bool moving = moving_;
    moving_ = true;
    Insert(entry);
    moving_ = moving;
}

// At its place, or at the end of a sorted grid.
void GridProxy::Insert(int entry)
{
    // A new entry isn't put in its sorted place. Without a sort it goes where it keeps order_
    // ascending, which RowOf relies on.
    const auto at = Sorted() ? order_.end() : std::lower_bound(order_.begin(), order_.end(), entry);
    const int row = static_cast<int>(at - order_.begin());
    beginInsertRows({}, row, row);
    order_.insert(at, entry);
    endInsertRows();
}

int GridProxy::AllRows() const
{
    return fileOrder_->rowCount();
}

// Runs a change of order without a reset, so that the current cell and the selection follow their
// entries. The persistent indexes are turned into entry numbers before the change and back into
// rows after it: an entry that was in row 2 and is now in row 5 takes its cell along. Cells of
// rows only there have no entry number, so they come back invalid.
void GridProxy::Rearrange(const std::function<void()>& change)
{
    moving_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    for (const QModelIndex& index : before)
        entries.push_back(EntryOf(index.row()));
    change();
    // A cell whose row is no longer shown is none.
    QModelIndexList after;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int row = entries[i] < 0 ? -1 : RowOf(entries[i]);
        after.append(row < 0 ? QModelIndex() : index(row, before[static_cast<qsizetype>(i)].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    moving_ = false;
}

void GridProxy::Arrange()
{
    // Both parts use the same sort column and filter, so both are built here. Callers must have
    // announced a reset or a layout change first.
    ArrangeThere();
    order_.clear();
    if (Sorted()) {
        std::vector<SortKey> keys;
        keys.reserve(static_cast<size_t>(fileOrder_->rowCount()));
        // The keys arrive in entry order, so a key's place in the list is its entry number, and
        // the rows SortedRows gives back can serve as order_ directly.
        fileOrder_->ReadColumn(sortColumn_, [&](const QString& cell) { keys.push_back(CellKey(cell)); });
        order_ = SortedRows(keys, descending_);
    }
    if (!Filtered())
        return;
    std::vector<int> holding;
    // With no filter text every entry is a candidate, numbered from 0 by iota; the test for
    // differences then thins them out.
    if (filter_.isEmpty()) {
        holding.resize(static_cast<size_t>(fileOrder_->rowCount()));
        std::iota(holding.begin(), holding.end(), 0);
    } else {
        holding = fileOrder_->Holding(filter_);
    }
    if (onlyDifferences_)
        std::erase_if(holding, [&](int entry) { return !fileOrder_->Differs(entry); });
    // Without a sort the passing entries, still ascending, are the order.
    if (!Sorted()) {
        order_ = std::move(holding);
        return;
    }
    std::vector<bool> shown(static_cast<size_t>(fileOrder_->rowCount()));
    for (const int entry : holding)
        shown[static_cast<size_t>(entry)] = true;
    // Taking entries out of the sorted order keeps the rest as sorted: 4, 1, 3, 0, 2 with 1, 2 and
    // 4 passing leaves 4, 1, 2.
    std::erase_if(order_, [&](int entry) { return !shown[static_cast<size_t>(entry)]; });
}

void GridProxy::Sort(int column, bool descending)
{
    Rearrange([&] {
        sortColumn_ = column;
        descending_ = descending;
        Arrange();
    });
}

void GridProxy::Filter(const QString& text)
{
    if (text == filter_)
        return;
    Rearrange([&] {
        filter_ = text;
        Arrange();
    });
}

void GridProxy::OnlyDifferences(bool only)
{
    // Can't be turned on without a comparison, as there would be nothing to differ from. Turning
    // it off needs none.
    if (only == onlyDifferences_ || (only && !fileOrder_->Comparison()))
        return;
    Rearrange([&] {
        onlyDifferences_ = only;
        Arrange();
    });
}

// onlyDifferences_ plays no part here: an entry that is only there is a difference in itself.
void GridProxy::ArrangeThere()
{
    there_.clear();
    const TableComparison* comparison = fileOrder_->Comparison();
    if (!comparison)
        return;
    there_ = comparison->Compared().OnlyThere();
    if (!filter_.isEmpty())
        std::erase_if(there_, [&](int other) { return !fileOrder_->ThereHolds(other, filter_); });
    if (!Sorted())
        return;
    std::vector<SortKey> keys;
    keys.reserve(there_.size());
    for (const int other : there_)
        keys.push_back(ThereKey(other));
    std::vector<int> sorted;
    sorted.reserve(there_.size());
    // SortedRows gives places in there_, not entry numbers, so each is looked up: with 10, 20, 30
    // and places 2, 0, 1 the rows become 30, 10, 20.
    for (const int row : SortedRows(keys, descending_))
        sorted.push_back(there_[static_cast<size_t>(row)]);
    there_ = std::move(sorted);
}

// Meant for a sorted grid only, since sortColumn_ must name a column.
SortKey GridProxy::ThereKey(int other) const
{
    return CellKey(fileOrder_->ThereCell(other, sortColumn_));
}

bool GridProxy::ThereBefore(int a, int b) const
{
    if (!Sorted())
        return a < b;
    // Equal keys keep the file's order, as the sort does.
    const SortKey ka = ThereKey(a);
    const SortKey kb = ThereKey(b);
    // When neither key comes before the other they are equal, and the lower number goes first, in
    // a descending sort too.
    return KeyBefore(ka, kb, descending_) || (!KeyBefore(kb, ka, descending_) && a < b);
}

// Patches there_ row by row after an edit, so the entry rows and the selection are left alone.
// This can happen in the middle of another change, so moving_ is put back to what it was, not
// simply cleared.
void GridProxy::FollowThere(const std::vector<int>& onlyThere, const std::vector<int>& matchedAgain)
{
    const bool moving = moving_;
    moving_ = true;
    for (const int other : matchedAgain) {
        const auto found = std::find(there_.begin(), there_.end(), other);
        // An entry the filter had hidden has no row to remove.
        if (found == there_.end())
            continue;
        const int row = EntryRows() + static_cast<int>(found - there_.begin());
        beginRemoveRows({}, row, row);
        there_.erase(found);
        endRemoveRows();
    }
    for (const int other : onlyThere) {
        if (!filter_.isEmpty() && !fileOrder_->ThereHolds(other, filter_))
            continue;
        // The new row goes before the first one it precedes, or at the end when there is none,
        // which keeps there_ in the order ArrangeThere gave it.
        const auto at = std::find_if(there_.begin(), there_.end(), [&](int shown) { return ThereBefore(other, shown); });
        const int row = EntryRows() + static_cast<int>(at - there_.begin());
        beginInsertRows({}, row, row);
        there_.insert(at, other);
        endInsertRows();
    }
    moving_ = moving;
}

int GridProxy::FindName(const QString& start, int from) const
{
    // The names of the entries here only: a row only there is no entry to pick.
    const int rows = EntryRows();
    // The current cell may be on a row only there, past the entries; the search then starts from
    // the top.
    const int first = from < rows ? from : 0;
    if (!Mapped())
        return fileOrder_->FindName(start, first);
    for (int i = 0; i < rows; ++i) {
        // Goes once round the rows as shown: with 5 rows and first 3, it tries 3, 4, 0, 1, 2. With
        // no rows the loop doesn't run, so nothing is divided by 0. The result is a row of this
        // model, not an entry number.
        const int row = (first + i) % rows;
        if (fileOrder_->NameStarts(EntryOf(row), start))
            return row;
    }
    return -1;
}
