#pragma once

#include "gridcommands.h"

#include <QDialog>
#include <QPersistentModelIndex>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class TableComparison;
enum class ValueKind;
class GridDelegate;
class FilterField;
class GridProxy;
class GridStatus;
class GridView;
class QAction;
class FlowLayout;
class QPushButton;
class QModelIndex;
class SheetDocument;
struct Sheet;

// A cell of the grid: an entry (its row in the file's order) and one of
// its value columns.
struct GridCell {
    int entry;
    int column;
    bool operator==(const GridCell&) const = default;
};
using GridCells = std::vector<GridCell>;

// The whole table on show at a glance, in a window of its own that the main
// window owns: it stays above it and closes with it. Its commands' actions,
// buttons and menu are built from their table (gridcommands.h); it asks
// for each by a signal, and GridController runs it.
class GridWindow : public QDialog {
    Q_OBJECT

public:
    explicit GridWindow(QWidget* owner);

    // The table to show: a new grid of it, in the file's order.
    void ShowSheet(SheetDocument& document);
    // The picked entry's row becomes the current one, in the same column.
    void ShowPick(int entry);
    // The entry's row, shown whatever the filter, becomes the current one,
    // in the same column; picked in the main window too when `pick`, as a
    // click on it would.
    void GoToEntry(int entry, bool pick);
    void MarksChanged();
    // Why the comparison, if any, ended; the status line says it.
    void ComparisonEnded(const QString& why);
    // The value typed in a cell, being applied now, was refused: its cell
    // becomes current again, its box open on the typed text.
    void EditAgain();
    // Whether a cell's box is open with text typed in it.
    bool Typing() const;

    // Whether the grid shows a table of that sheet.
    bool ShowsSheet(const Sheet& sheet) const { return shown_ == &sheet; }
    GridView* View() const { return view_; }
    GridStatus* Status() const { return status_; }
    FilterField* FilterBox() const { return filter_; }
    GridProxy* Rows() const;
    // The comparison the grid shows, if any.
    const TableComparison* Comparison() const;
    // The selected cells with values, the names left out, in rows' order.
    GridCells SelectedCells() const;
    // What a fill at a cell sets: the selected cells with values, and that
    // cell when it has one.
    GridCells FillCells(const QModelIndex& cell) const;
    qsizetype SelectedCount() const; // the names too
    // The selected cells marked as changed since the last Save, in rows' order.
    GridCells ChangedCells() const;
    // The selected cells whose value differs from the other table's.
    GridCells DifferingCells() const;
    // The current row's entry when its line can take the other table's
    // line, -1 otherwise.
    int TheirLineEntry() const;
    // The other table's entry the current row shows, when only there; -1 otherwise.
    int ThereEntry() const;
    // The entries only here of the rows that hold a selected cell, or of
    // the current row, in the file's order.
    std::vector<int> HereOnlyEntries() const;
    QAction* Action(GridCommand command) const { return actions_[static_cast<size_t>(command)]; }
    // Whether the command can act now.
    bool Applies(::Applies when) const;

    // Commands of the window's own.
    void SortByCurrentColumn();
    void ShowFileOrder();
    void ShowOnlyDifferences(bool only);
    void FocusFilter();
    // The next cell, in the order shown from the current one and round past
    // the end, that holds a value unlike its column or is the name of a line
    // short of values, becomes current and comes into view; the one before
    // it when not `forward`. Nothing moves where there is none.
    void GoToProblem(bool forward);
    // The same for the next cell that differs from the table compared with:
    // a value, or the name of an entry in one table only or that differs
    // past its last column.
    void GoToDifference(bool forward);

signals:
    void CellsEdited(const GridCells& cells, const QString& value);
    // A command was asked for, by its key, its button or its menu item,
    // where it applies.
    void CommandAsked(GridCommand command);
    void EntryPicked(int entry);

protected:
    bool event(QEvent* event) override;

private:
    void BuildActions();
    void BuildButtons(FlowLayout& rows);
    QPushButton* CommandButton(const GridCommandRow& row);
    void KeepLeastSize();
    // The state shown, with nothing run.
    void SetChecked(QAction* action, bool checked);
    void SortBy(int column);
    void ShowSort();
    void SizeColumns();
    void ShowMenu(const QPoint& at);
    void FilterBy(const QString& text);
    void ShowShown();
    // Each change in the rows or the selection would read the selection
    // through again: they are shown once, when the events in hand are done.
    void ShowCommandsSoon();
    // The commands that are greyed where they do not apply; `cheap`: only
    // those that need no walk through the selection.
    void ShowCommands();
    void EnableCommands(bool cheap);
    // Whether a selected cell with a value holds the role.
    bool SelectionHolds(int role, bool differingRowsOnly) const;
    // Each selected cell with a value to `cell`, range by range and row by
    // row, until it says stop; the rows `rows` refuses are passed over whole.
    void WalkSelection(const std::function<bool(int)>& rows, const std::function<bool(int, int)>& cell) const;
    // Whether the row's entry differs from its match.
    bool RowDiffers(int row) const;
    // The selected cells with values that `taken` takes, in rows' order.
    GridCells CellsWhere(const std::function<bool(const QModelIndex&)>& taken) const;
    void ShowCompared();
    void ShowProblems();
    // The next cell of the first `rows` rows, in the order shown from the
    // current one and round past the end, that `holds`, becomes current.
    void GoToCell(bool forward, int rows, const std::function<bool(int row, int column)>& holds);
    // The comparison's commands, as one is open or not.
    void EnableCompared();

    FilterField* filter_;
    GridView* view_;
    GridDelegate* delegate_ = nullptr;
    GridStatus* status_;
    std::array<QAction*, GridCommandCount> actions_{}; // by GridCommand
    bool commandsDue_ = false;
    bool settingState_ = false;
    bool showingPick_ = false;
    struct {
        QPersistentModelIndex cell;
        QString value;
    } applying_;                   // the typed value handed on, while it is
    const Sheet* shown_ = nullptr; // the sheet whose rows are shown
};
