#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <unordered_map>
#include <vector>

class ChangeMarks;
class EntryModel;
class SheetPage;
class QTextDocument;

// A sheet's whole table as a grid: one row an entry, the name and then one
// column a value field of the page. Nothing is copied: a cell reads its
// line from the page's text when it is shown, and the rows come and go as
// the page's entry list's do. Sorting orders row numbers only, and a sorted
// grid keeps its order as the text changes: new rows go to its end.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(const SheetPage& page, ChangeMarks& marks, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int EntryOf(int row) const;
    int RowOf(int entry) const; // -1 when there is none
    // The value column a grid column shows (its index among the page's
    // fields), or -1 for the name.
    static int ValueColumn(int column) { return column - 1; }

    // By a column, the other way round when `descending`; by none (-1):
    // the file's order again.
    void Sort(int column, bool descending);
    int SortColumn() const { return sortColumn_; }
    // Rows are coming, going or moving: the current row the view moves
    // meanwhile is none the user chose.
    bool Moving() const { return moving_; }
    bool Descending() const { return descending_; }

    // The first row from `from` on, round past the end, whose name starts
    // with the text; -1 when none does.
    int FindName(const QString& start, int from) const;

    // The table was saved or loaded again: every mark is looked at anew.
    void MarksChanged();

private:
    void Mirror();
    QString LineOf(int entry) const;
    QString CellOf(const QString& line, int column) const;
    bool Marked(int entry, int column) const;

    const SheetPage& page_;
    EntryModel* entries_;
    const QTextDocument* doc_;
    ChangeMarks& marks_;
    std::vector<int> fields_;   // field numbers by grid column; 1 is the name
    std::vector<int> order_;    // the entries by row, when sorted
    int sortColumn_ = -1;
    bool descending_ = false;
    bool moving_ = false;
    bool resetting_ = false; // many sorted rows go at once
    mutable std::unordered_map<int, std::vector<bool>> marked_; // by line, until the text changes
    mutable int cachedEntry_ = -1;
    mutable QString cachedLine_;
};
