#pragma once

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
class GridProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit GridProxy(GridModel* grid, QObject* parent = nullptr);

    GridModel* Grid() const { return grid_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int EntryOf(int row) const; // -1 when there is none
    int RowOf(int entry) const; // -1 when there is none

    // By a column, the other way round when `descending`; by none (-1):
    // the file's order again.
    void Sort(int column, bool descending);
    int SortColumn() const { return sortColumn_; }
    bool Descending() const { return descending_; }
    // Only the rows holding the text, case ignored; none when it is empty.
    void Filter(const QString& text);
    const QString& FilterText() const { return filter_; }
    // The rows there are, shown or not.
    int AllRows() const;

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
    bool Sorted() const { return sortColumn_ >= 0; }
    bool Filtered() const { return !filter_.isEmpty(); }
    // The rows are those of order_, not the grid's one for one.
    bool Mapped() const { return Sorted() || Filtered(); }

    GridModel* grid_;
    std::vector<int> order_; // the entries by row, when mapped
    QString filter_;
    int sortColumn_ = -1;
    bool descending_ = false;
    bool moving_ = false;
    bool resetting_ = false; // many sorted rows go at once
};
