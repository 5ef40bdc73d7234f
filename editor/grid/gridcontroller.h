#pragma once

#include "core/text/rules/cellblock.h"
#include "core/text/rules/gridrules.h"
#include "gridwindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Dialogs;
class Documents;
class QModelIndex;
class SheetDocument;
class TextUndo;

// The grid's life and its edits: opens the grid window of the table on
// show, shows each table loaded, and writes the cells edited, filled,
// pasted or scaled into the document's text, only the fields changed
// (see WriteFields), asking first where a value typed or pasted is unlike
// its column. The boxes its commands open are the grid window's.
class GridController : public QObject {
    Q_OBJECT

public:
    // Runs a handler the way the window runs its own: not while a load or
    // save runs, and showing what it throws in a box of owner's.
    using Guard = std::function<void(QWidget* owner, const std::function<void()>&)>;

    // The grid window belongs to `owner`; `picked` tells the entry picked
    // on the page on show, -1 for none, and `unapplied` whether its fields
    // hold values typed and not applied.
    GridController(Documents& documents, Dialogs& dialogs, const TextUndo& undo, QWidget* owner, Guard guard,
                   std::function<int()> picked, std::function<bool()> unapplied, QObject* parent = nullptr);
    ~GridController() override;

    // Opens the grid (beside the owner, the first time), or brings it to
    // the front.
    void Open();
    // The picked entry's row becomes the grid's current one.
    void ShowPick(int entry);
    GridWindow* Window() const { return window_; }
    // Whether a cell of the grid is being edited, with text typed in it.
    bool Typing() const;

    // The grid's commands (gridcommands.h), run through Run.
    void Copy();
    // The clipboard's cells at the current cell.
    void Paste();
    // The selected cells times a factor asked for; they are taken once it
    // is given: the table may have been loaded again while its box was open.
    void Scale();
    // The selected cells changed since the last Save hold what they held
    // then, read back from the table, or nothing changes.
    void PutBack();
    // The selected cells that differ take the other table's values, each
    // written as a cell edit writes it, or nothing changes.
    void TakeTheirs();
    // The current entry's line becomes the other table's, byte for byte.
    void TakeTheirLine();
    // The entry only there, its line byte for byte, after the last entry.
    void AddEntry();
    void Sort();
    void Unsort();
    // Another file of the table picked and compared with.
    void CompareWith();
    // The table's own file as it is on disk now: what was changed since the
    // last save, or what another program wrote meanwhile.
    void CompareWithSaved();
    // The file compared with, read anew.
    void CompareAgain();
    void EndComparison();
    // The table both were made from, asked for: the comparison three ways.
    void Base();
    void EndBase();
    // Every value changed there only, every entry they added, and every one
    // they removed that is as it was here, in one step.
    void TakeTheirChanges();
    void OnlyDifferences();
    void NextDifference();
    void PreviousDifference();
    // The selected entries only here, their lines removed in one step.
    void RemoveEntry();
    void NextProblem();
    void PreviousProblem();
    void Filter();
    void Save();
    void Undo();
    void Redo();

signals:
    void EntryPicked(int entry);
    // An edit of the grid wrote these entries' lines.
    void EntriesWritten(const std::vector<int>& entries);

private:
    // The document on show, if any.
    SheetDocument* Document() const;
    // A command of the grid: every box it opens is the grid's.
    void Run(const std::function<void()>& command);
    void TakeBackTheKeys();
    void ShowSheet();
    void Compare(const QString& path, bool own);
    // The status line says where the entries end, when lines follow them.
    void ShowUnlisted();
    using GridValues = std::vector<std::pair<GridCell, std::u16string>>;

    // Whether it was written; a refusal has been shown, or the user chose
    // to write nothing.
    bool EditCells(const GridCells& cells, const QString& value);
    // Values typed or pasted into cells: where some are unlike their
    // columns, asks once whether to write them (or the point forms of
    // numbers with a decimal comma) before anything changes.
    bool Enter(GridValues values, bool pasted);
    void RefusePaste(BlockFault fault, int size, const QModelIndex& at);
    bool PutCells(const CellLines& lines);
    // The entries of the cells, each with its cells' new values.
    std::vector<EntryCells> CellsOf(const GridValues& cells) const;
    std::vector<EntryCells> CellsOf(const GridCells& cells, const std::u16string& value) const;

    Documents& documents_;
    Dialogs& dialogs_;
    const TextUndo& undo_;
    QWidget* owner_;
    Guard guard_;
    std::function<int()> picked_;
    std::function<bool()> unapplied_;
    QPointer<GridWindow> window_;
    // The comparison the grid showed, until it ends: its file's name and whose it was.
    QString compared_;
    const SheetDocument* comparedDocument_ = nullptr;
    QString factor_ = "1.0"; // the last one scaled by
    QString compareFolder_;  // where the last file compared with is
};
