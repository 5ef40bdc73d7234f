#pragma once

#include "core/text/rules/gridsort.h"

#include <QAbstractProxyModel>

#include <functional>
#include <vector>

class GridModel;

// The rows the grid shows, in the order it shows them, over the grid in the
// file's order: that order, or sorted by a column, and of those only the
// rows that hold the filter's text when there is one. Sorting orders row
// numbers only, and a sorted grid keeps its order as the text changes: new
// rows go to its end. A filtered grid keeps its rows too, so that a row
// edited under the filter stays in sight; rows new or changed join it when
// they hold the text, at the end when sorted, at their place otherwise.
// While the table is compared with another, the other's entries that none
// here matches follow every row of the table, sorted among themselves, and
// "only differences" hides the rows that are the same as their match.
class GridProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit GridProxy(GridModel* grid, QObject* parent = nullptr);

    GridModel* FileOrder() const { return fileOrder_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Rows only there have none in the grid below.
    bool hasChildren(const QModelIndex& parent = {}) const override { return rowCount(parent) > 0; }
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int EntryOf(int row) const; // -1 when there is none (a row only there)
    int RowOf(int entry) const; // -1 when there is none
    // The rows of the table's entries, before those only there.
    int EntryRows() const;
    // The other table's entry a row shows, -1 for an entry here.
    int ThereOf(int row) const;

    // By a column, the other way round when `descending`; by none (-1):
    // the file's order again.
    void Sort(int column, bool descending);
    int SortColumn() const { return sortColumn_; }
    bool Descending() const { return descending_; }
    // Only the rows holding the text, case ignored; none when it is empty.
    void Filter(const QString& text);
    const QString& FilterText() const { return filter_; }
    // Only the rows that differ from the table compared with.
    void OnlyDifferences(bool only);
    bool OnlyDifferent() const { return onlyDifferences_; }
    // The rows there are, shown or not.
    int AllRows() const;

    // The entry's row is shown, whatever the filter, as a row edited stays.
    void Keep(int entry);

    // Rows are coming, going or moving: the current row the view moves
    // meanwhile is none the user chose.
    bool Moving() const { return moving_; }

    // The first row from `from` on, round past the end, whose name starts
    // with the text; -1 when none does.
    int FindName(const QString& start, int from) const;

private:
    void MirrorRows();
    // The rows change at once, each shown cell following its entry.
    void Rearrange(const std::function<void()>& change);
    void Arrange();
    // The entries that hold the filter's text and are not shown yet are.
    void Join(int first, int last);
    void Insert(int entry);
    bool Sorted() const { return sortColumn_ >= 0; }
    bool Filtered() const { return !filter_.isEmpty() || onlyDifferences_; }
    bool Shows(int entry) const;
    // The entries only there, shown under the filter, in the sort's order.
    void ArrangeThere();
    void FollowThere(const std::vector<int>& onlyThere, const std::vector<int>& matchedAgain);
    bool ThereBefore(int a, int b) const;
    SortKey ThereKey(int other) const;
    // The rows are those of order_, not the grid's one for one.
    bool Mapped() const { return Sorted() || Filtered(); }

    GridModel* fileOrder_;
    std::vector<int> order_; // the entries by row, when mapped
    std::vector<int> there_; // the entries only there, by row after the table's
    bool onlyDifferences_ = false;
    QString filter_;
    int sortColumn_ = -1;
    bool descending_ = false;
    bool moving_ = false;
    bool resetting_ = false; // many sorted rows go at once
};
