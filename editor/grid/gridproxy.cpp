#include "gridproxy.h"

#include "core/text/rules/gridsort.h"
#include "editor/sheet/chars.h"
#include "gridmodel.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Entries removed from a sorted grid row by row; more are shown anew.
constexpr int FewRows = 64;

} // namespace

GridProxy::GridProxy(GridModel* grid, QObject* parent) : QAbstractProxyModel(parent), grid_(grid)
{
    setSourceModel(grid);
    MirrorRows();
}

// The rows follow the grid's, as it follows the text: in the file's order
// one for one, and sorted by moving row numbers.
void GridProxy::MirrorRows()
{
    connect(grid_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        moving_ = true;
        beginResetModel();
    });
    connect(grid_, &QAbstractItemModel::modelReset, this, [this] {
        order_.clear();
        sortColumn_ = -1;
        endResetModel();
        moving_ = false;
    });
    connect(grid_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        moving_ = true;
        if (!Sorted()) {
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
    connect(grid_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (!Sorted()) {
            endRemoveRows();
        } else {
            if (resetting_)
                std::erase_if(order_, [&](int entry) { return entry >= first && entry <= last; });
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
    connect(grid_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        moving_ = true;
        if (!Sorted())
            beginInsertRows({}, first, last);
    });
    connect(grid_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (!Sorted()) {
            endInsertRows();
            moving_ = false;
            return;
        }
        // Sorted: the rows stay where they are, and the new ones go to the end.
        for (int& entry : order_) {
            if (entry >= first)
                entry += last - first + 1;
        }
        const int end = static_cast<int>(order_.size());
        beginInsertRows({}, end, end + last - first);
        for (int entry = first; entry <= last; ++entry)
            order_.push_back(entry);
        endInsertRows();
        moving_ = false;
    });
    connect(grid_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (!Sorted())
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
    // Sorted, the rows are those of the order, which follows the grid's
    // after they have changed.
    return Sorted() ? static_cast<int>(order_.size()) : grid_->rowCount();
}

int GridProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->columnCount();
}

int GridProxy::EntryOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return Sorted() ? order_[static_cast<size_t>(row)] : row;
}

int GridProxy::RowOf(int entry) const
{
    if (!Sorted())
        return entry >= 0 && entry < rowCount() ? entry : -1;
    const auto found = std::find(order_.begin(), order_.end(), entry);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

QModelIndex GridProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const int entry = proxyIndex.isValid() ? EntryOf(proxyIndex.row()) : -1;
    return entry < 0 ? QModelIndex() : grid_->index(entry, proxyIndex.column());
}

QModelIndex GridProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    const int row = sourceIndex.isValid() ? RowOf(sourceIndex.row()) : -1;
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QVariant GridProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    return grid_->headerData(section, orientation, role);
}

void GridProxy::Sort(int column, bool descending)
{
    moving_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    for (const QModelIndex& index : before)
        entries.push_back(EntryOf(index.row()));

    sortColumn_ = column;
    descending_ = descending;
    order_.clear();
    if (column >= 0) {
        std::vector<SortKey> keys;
        keys.reserve(static_cast<size_t>(grid_->rowCount()));
        grid_->ReadColumn(column, [&](const QString& cell) {
            const std::optional<std::string> bytes = Bytes(cell);
            keys.push_back(KeyOf(bytes ? *bytes : cell.toStdString()));
        });
        order_ = SortedRows(keys, descending);
    }
    QModelIndexList after;
    for (size_t i = 0; i < entries.size(); ++i)
        after.append(entries[i] < 0 ? QModelIndex() : index(RowOf(entries[i]), before[static_cast<qsizetype>(i)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    moving_ = false;
}

int GridProxy::FindName(const QString& start, int from) const
{
    if (!Sorted())
        return grid_->FindName(start, from);
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        const int row = (from + i) % rows;
        if (grid_->NameStarts(EntryOf(row), start))
            return row;
    }
    return -1;
}
