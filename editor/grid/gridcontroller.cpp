#include "gridcontroller.h"

#include "core/text/format/codepage.h"
#include "core/text/rules/decimal.h"
#include "core/text/rules/entryrules.h"
#include "core/text/rules/putback.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/entrylist.h"
#include "editor/sheet/memotext.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/sheetpage.h"
#include "editor/window/dialogs.h"
#include "editor/window/messages.h"
#include "editor/window/placement.h"
#include "editor/window/progressbox.h"
#include "gridclipboard.h"
#include "gridcomparison.h"
#include "gridmodel.h"
#include "gridproxy.h"
#include "gridstatus.h"
#include "gridview.h"
#include "sheets/catalogue.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

namespace {

// Beside the owner, not over its middle, where a dialog opens by itself.
void PlaceBy(QWidget& window, const QWidget& owner)
{
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    // A window's frame is known once it is shown: the owner's stands for it.
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect placed = PlaceBeside(outer, screen->availableGeometry(), window.size().grownBy(frame));
    window.setGeometry(placed.marginsRemoved(frame));
}

} // namespace

GridController::GridController(SheetDocument& document, Dialogs& dialogs, QWidget* owner, Guard guard,
                               std::function<int()> picked, QObject* parent)
    : QObject(parent),
      document_(document),
      dialogs_(dialogs),
      owner_(owner),
      guard_(std::move(guard)),
      picked_(std::move(picked))
{
    connect(&document_, &SheetDocument::Loaded, this, &GridController::ShowSheet);
    connect(&document_, &SheetDocument::BlockChanged, this, &GridController::ShowUnlisted);
    connect(&document_, &SheetDocument::Saved, this, [this] {
        if (grid_)
            grid_->MarksChanged();
    });
    // No edit while a load or save runs.
    connect(&document_, &SheetDocument::Working, this, [this](ProgressBox& progress) {
        if (grid_)
            progress.Block(grid_);
    });
}

GridController::~GridController()
{
    // Before the pages whose text it shows.
    delete grid_;
}

void GridController::Open()
{
    if (!grid_) {
        auto* grid = new GridWindow(owner_);
        grid_ = grid;
        connect(grid, &GridWindow::CellsEdited, this, [this](const GridCells& cells, const QString& value) {
            bool refused = false;
            Run([&] { refused = !EditCells(cells, value); });
            // Once the grid has the keys back: the refused value to correct.
            if (refused && grid_)
                grid_->EditAgain();
        });
        connect(grid, &GridWindow::ScaleAsked, this, [this] { Run([&] { ScaleCells(); }); });
        connect(grid, &GridWindow::PasteAsked, this, [this] { Run([&] { PasteCells(); }); });
        connect(grid, &GridWindow::PutBackAsked, this, [this] { Run([&] { PutBackCells(); }); });
        connect(grid, &GridWindow::TakeTheirsAsked, this, [this] { Run([&] { TakeTheirCells(); }); });
        connect(grid, &GridWindow::TakeTheirLineAsked, this, [this] { Run([&] { TakeTheirLine(); }); });
        connect(grid, &GridWindow::AddEntryAsked, this, [this] { Run([&] { AddEntry(); }); });
        connect(grid, &GridWindow::EntryPicked, this, &GridController::EntryPicked);
        connect(grid, &GridWindow::CompareAsked, this, [this] { Run([&] { CompareWith(); }); });
        connect(grid, &GridWindow::CompareAgainAsked, this, [this] {
            Run([&] {
                if (const GridComparison* comparison = grid_->Comparison())
                    Compare(comparison->Path());
            });
        });
        connect(grid, &GridWindow::EndCompareAsked, this, [this] { Run([&] { EndComparison(); }); });
        connect(grid, &GridWindow::SaveAsked, this, [this] { Run([&] { document_.Save(grid_); }); });
        // Undo and redo act on the text on show, whose history the grid's edits are in.
        const auto onText = [this](void (QPlainTextEdit::*step)()) {
            return [this, step] {
                Run([&] {
                    if (document_.Page())
                        (document_.Page()->Memo()->*step)();
                });
            };
        };
        connect(grid, &GridWindow::UndoAsked, this, onText(&QPlainTextEdit::undo));
        connect(grid, &GridWindow::RedoAsked, this, onText(&QPlainTextEdit::redo));
        ShowSheet();
        PlaceBy(*grid, *owner_);
    }
    grid_->show();
    grid_->raise();
    grid_->activateWindow();
}

void GridController::Run(const std::function<void()>& command)
{
    guard_(grid_, command);
    TakeBackTheKeys();
}

void GridController::TakeBackTheKeys()
{
    // A box took them, and without a window manager nothing gives them back:
    // the grid's window has them again, in the table unless in its editor.
    if (!grid_ || !grid_->isVisible() || document_.Busy() || QApplication::activeWindow() == grid_)
        return;
    grid_->activateWindow();
    QWidget* focus = grid_->focusWidget();
    if (focus != grid_->View() && !grid_->View()->isAncestorOf(focus))
        grid_->View()->setFocus(Qt::ActiveWindowFocusReason);
}

void GridController::ShowSheet()
{
    if (!grid_ || !document_.Page())
        return;
    // A comparison is of the table as it was: it ends with it.
    const GridProxy* old = grid_->Grid();
    const GridComparison* was = old ? old->Grid()->Comparison() : nullptr;
    const QString path = was ? was->Path() : QString();
    const bool sameSheet = was && grid_->ShowsSheet(*document_.CatalogueRow());
    grid_->ShowSheet(document_);
    grid_->ComparisonEnded(
        was ? Messages::ComparisonEnded(path, sameSheet ? Messages::CompareEnd::Loaded : Messages::CompareEnd::OtherSheet)
            : QString());
    ShowUnlisted();
    ShowPick(picked_());
}

void GridController::ShowUnlisted()
{
    if (!grid_ || !document_.Page())
        return;
    const std::optional<Unlisted>& unlisted = document_.Entries().UnlistedLines();
    grid_->Status()->Show(GridStatus::Part::Unlisted, unlisted ? Messages::UnlistedLines(*unlisted) : QString());
}

void GridController::CompareWith()
{
    if (!document_.Page() || !grid_)
        return;
    const QString folder = compareFolder_.isEmpty() ? document_.ProgramDir() : compareFolder_;
    const std::optional<QString> path = dialogs_.PickFile(grid_, folder);
    // A load while the box was open left no table to compare, or another.
    if (!path || !grid_ || !document_.Page())
        return;
    compareFolder_ = QFileInfo(*path).absolutePath();
    Compare(*path);
}

void GridController::Compare(const QString& path)
{
    QString reason;
    std::unique_ptr<GridComparison> comparison = GridComparison::Open(path, document_, reason);
    if (!comparison) {
        // Nothing changes: a comparison open stays as it was.
        dialogs_.Inform(grid_, reason);
        return;
    }
    grid_->Grid()->Grid()->Compare(std::move(comparison));
}

void GridController::EndComparison()
{
    GridModel* grid = grid_ && grid_->Grid() ? grid_->Grid()->Grid() : nullptr;
    if (!grid || !grid->Comparison())
        return;
    const QString path = grid->Comparison()->Path();
    grid->EndComparison();
    grid_->ComparisonEnded(Messages::ComparisonEnded(path, Messages::CompareEnd::ByHand));
}

void GridController::ShowPick(int entry)
{
    if (grid_ && entry >= 0)
        grid_->ShowPick(entry);
}

std::vector<EntryCells> GridController::CellsOf(const GridValues& cells) const
{
    // Each entry once, in the file's order, with its own values as they are.
    std::vector<EntryCells> entries;
    std::vector<const GridValues::value_type*> sorted;
    sorted.reserve(cells.size());
    for (const auto& cell : cells)
        sorted.push_back(&cell);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first.entry < b->first.entry; });
    const SheetPage& page = *document_.Page();
    const int header = document_.Block().HeaderCount;
    const MemoText text(page.Memo());
    for (const auto* cell : sorted) {
        if (entries.empty() || entries.back().entry != cell->first.entry) {
            const QString line = text.Line(header + cell->first.entry);
            EntryCells entry;
            entry.entry = cell->first.entry;
            entry.name = std::u16string(View(FieldOfLine(line, 1, page.CatalogueRow().nameSkip)));
            entry.line = std::u16string(View(line));
            for (const Column& column : page.CatalogueRow().columns)
                entry.values.emplace_back(View(FieldOfLine(line, column.field, 0)));
            entries.push_back(std::move(entry));
        }
        entries.back().changes.emplace_back(cell->first.column, cell->second);
    }
    return entries;
}

std::vector<EntryCells> GridController::CellsOf(const GridCells& cells, const std::u16string& value) const
{
    GridValues values;
    values.reserve(cells.size());
    for (const GridCell& cell : cells)
        values.emplace_back(cell, value);
    return CellsOf(values);
}

bool GridController::EditCells(const GridCells& cells, const QString& value)
{
    if (!document_.Page() || cells.empty())
        return true;
    return PutCells(ChangeCells(document_.CatalogueRow()->prefix, CellsOf(cells, std::u16string(View(value)))));
}

void GridController::PasteCells()
{
    GridProxy* grid = grid_ ? grid_->Grid() : nullptr;
    if (!document_.Page() || !grid)
        return;
    const std::optional<CellBlock> block = ClipboardBlock();
    const QModelIndex at = grid_->View()->currentIndex();
    if (!block || !at.isValid())
        return;
    GridValues values;
    // One value over a selection fills it, as Ctrl+Return does.
    if (block->size() == 1 && block->front().size() == 1 && grid_->SelectedCount() > 1) {
        const GridCells cells = grid_->FillCells(at);
        if (cells.empty())
            return RefusePaste(BlockFault::OnNames, 0, at);
        for (const GridCell& cell : cells)
            values.emplace_back(cell, block->front().front());
    } else {
        // Rows only there take nothing: the block must end above them.
        if (grid->EntryOf(at.row()) < 0) {
            dialogs_.Inform(grid_, Messages::ThereNotEdited(grid->Grid()->Comparison()->Path()));
            return;
        }
        BlockPlace place = PlaceBlock(*block, at.row(), at.column(), grid->EntryRows(), grid->columnCount());
        if (place.fault != BlockFault::None)
            return RefusePaste(place.fault, place.size, at);
        values.reserve(place.cells.size());
        for (PlacedCell& cell : place.cells)
            values.emplace_back(GridCell{grid->EntryOf(cell.row), GridModel::ValueColumn(cell.column)},
                                std::move(cell.value));
    }
    PutCells(ChangeCells(document_.CatalogueRow()->prefix, CellsOf(values)));
}

void GridController::RefusePaste(BlockFault fault, int size, const QModelIndex& at)
{
    const GridProxy* grid = grid_->Grid();
    const QString caption = grid->headerData(at.column(), Qt::Horizontal).toString();
    const QString name = grid->index(at.row(), 0).data().toString();
    dialogs_.Inform(grid_, Messages::PasteRefused(fault, size, caption, name));
}

void GridController::ScaleCells()
{
    if (!document_.Page() || !grid_)
        return;
    const std::optional<QString> factor = dialogs_.AskText(grid_, Messages::ScaleTitle(), Messages::ScaleLabel(), factor_);
    // What is selected now: a load while the box was open took the selection.
    const GridCells cells = grid_ ? grid_->SelectedCells() : GridCells{};
    if (!factor || cells.empty())
        return;
    const std::optional<std::string> bytes = Bytes(*factor);
    if (!bytes || !IsFactor(*bytes)) {
        dialogs_.Inform(grid_, Messages::NoFactor(*factor));
        return;
    }
    factor_ = *factor;
    const Sheet& sheet = *document_.CatalogueRow();
    PutCells(::ScaleCells(sheet.prefix, sheet.columns, CellsOf(cells, {}), *bytes));
}

void GridController::PutBackCells()
{
    if (!document_.Page() || !grid_)
        return;
    const GridCells cells = grid_->ChangedCells();
    if (cells.empty())
        return;
    std::vector<EntryCells> entries = CellsOf(cells, {});
    const int header = document_.Block().HeaderCount;
    std::vector<std::string> old;
    old.reserve(entries.size());
    // Never a guess: an old line that cannot be read back refuses it all.
    for (const EntryCells& entry : entries) {
        const int origin = document_.Entries().Origins().Of(header + entry.entry);
        std::optional<std::string> line = origin >= 0 ? document_.Marks().OldLine(origin) : std::nullopt;
        if (!line) {
            dialogs_.Inform(grid_, Messages::NotPutBack(QString::fromStdU16String(entry.name), origin < 0));
            return;
        }
        old.push_back(std::move(*line));
    }
    const Sheet& sheet = *document_.CatalogueRow();
    PutCells(::PutBackCells(sheet.prefix, sheet.columns, std::move(entries), old));
}

void GridController::TakeTheirCells()
{
    const GridComparison* comparison = grid_ ? grid_->Comparison() : nullptr;
    if (!document_.Page() || !comparison)
        return;
    const GridCells cells = grid_->DifferingCells();
    const MemoText text(document_.Page()->Memo());
    const int header = document_.Block().HeaderCount;
    GridValues values;
    values.reserve(cells.size());
    // Each entry's differences once: the cells come in rows' order.
    int entry = -1;
    std::vector<ValueDifference> differences;
    for (const GridCell& cell : cells) {
        if (cell.entry != entry) {
            entry = cell.entry;
            differences = comparison->Differences(entry, text.Line(header + entry));
        }
        for (const ValueDifference& value : differences) {
            if (value.column == cell.column)
                values.emplace_back(cell, CharsOfBytes(value.other));
        }
    }
    if (!values.empty())
        PutCells(ChangeCells(document_.CatalogueRow()->prefix, CellsOf(values)));
}

void GridController::TakeTheirLine()
{
    const GridComparison* comparison = grid_ ? grid_->Comparison() : nullptr;
    const int entry = grid_ ? grid_->TheirLineEntry() : -1;
    if (!document_.Page() || !comparison || entry < 0)
        return;
    const int match = comparison->Compared().Match(entry);
    CellLines lines;
    lines.lines.emplace_back(entry, std::string(comparison->Compared().Other().Line(match)));
    PutCells(lines);
}

void GridController::AddEntry()
{
    const GridComparison* comparison = grid_ ? grid_->Comparison() : nullptr;
    const int there = grid_ ? grid_->ThereEntry() : -1;
    if (!document_.Page() || !comparison || there < 0)
        return;
    const QString line = comparison->ThereLine(there);
    // After the last entry, or the header when there is none, as typed:
    // the entry list and the comparison follow the text.
    const int at = document_.Block().EntryEnd;
    const int entry = at - document_.Block().HeaderCount;
    MemoText(document_.Page()->Memo()).Insert(at, line);
    document_.SetModified(true);
    // Where the user goes on from: the entry added, not the row it leaves;
    // values typed in the main window and not applied stay there.
    grid_->GoToEntry(entry, !document_.Page()->Unapplied());
}

bool GridController::PutCells(const CellLines& lines)
{
    SheetPage& page = *document_.Page();
    const Sheet& sheet = page.CatalogueRow();
    const int header = document_.Block().HeaderCount;
    if (lines.fault != Refusal::None) {
        const QString line = MemoText(page.Memo()).Line(header + lines.entry);
        const QString name = FieldOfLine(line, 1, sheet.nameSkip);
        dialogs_.Inform(grid_, Messages::Refused(lines.fault, lines.column,
                                                 {sheet.columns, header + lines.entry, line, name, "changed", true}));
        return false;
    }
    // One step of the undo history, each line as Modify writes it.
    std::vector<std::pair<int, std::string>> put;
    for (const auto& [entry, line] : lines.lines)
        put.emplace_back(header + entry, line);
    MemoText text(page.Memo());
    text.PutAll(put);
    document_.SetModified(true);
    // The picked entry's fields show its line, but for values typed there.
    const int picked = picked_();
    const int headerNow = document_.Block().HeaderCount;
    for (const auto& [entry, line] : lines.lines) {
        if (entry == picked)
            page.RefreshLine(text.Line(headerNow + entry));
    }
    return true;
}

bool GridController::Typing() const
{
    return grid_ && grid_->Typing();
}
