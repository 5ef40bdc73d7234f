#include "gridwindow.h"

#include "editor/sheet/mergemarks.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/tablecomparison.h"
#include "editor/sheet/valuekinds.h"
#include "editor/window/flowlayout.h"
#include "editor/window/messages.h"
#include "filterfield.h"
#include "gridclipboard.h"
#include "griddelegate.h"
#include "gridmodel.h"
#include "gridproxy.h"
#include "gridstatus.h"
#include "gridview.h"
#include "sheets/catalogue.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

GridWindow::GridWindow(QWidget* owner)
    : QDialog(owner),
      filter_(new FilterField(this)),
      view_(new GridView(this)),
      status_(new GridStatus(this))
{
    setObjectName("Grid");
    // The main window's faces, not the system's: under Wine that is a serif.
    setAttribute(Qt::WA_WindowPropagation);
    setModal(false);
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* above = new QHBoxLayout;
    above->setContentsMargins(6, 6, 6, 0);
    above->addWidget(filter_);
    layout->addLayout(above);
    layout->addWidget(view_);
    filter_->setObjectName("GridFilter");
    // The keys go to the table when the window opens, not to the field above it.
    view_->setFocus(Qt::OtherFocusReason);
    filter_->setPlaceholderText(Messages::FilterHint());
    connect(filter_, &QLineEdit::textChanged, this, &GridWindow::FilterBy);
    connect(filter_, &FilterField::Left, view_, [this] { view_->setFocus(Qt::ShortcutFocusReason); });
    // What the keys do, in sight; Tab goes from the table to these.
    auto* buttons = new FlowLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(buttons);
    view_->setObjectName("GridView");
    delegate_ = new GridDelegate(view_);
    view_->setItemDelegate(delegate_);
    connect(delegate_, &GridDelegate::Applied, this,
            [this](const QPersistentModelIndex& cell, const QString& value, bool toSelection) {
                GridProxy* grid = Rows();
                if (!grid || !cell.isValid() || cell.model() != grid || cell.column() == 0 || grid->EntryOf(cell.row()) < 0)
                    return;
                const GridCell edited{grid->EntryOf(cell.row()), GridModel::ValueColumn(cell.column())};
                applying_ = {cell, value};
                emit CellsEdited(toSelection ? FillCells(cell) : GridCells{edited}, value);
                applying_ = {};
            });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &GridWindow::SortBy);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &GridWindow::ShowMenu);
    BuildActions();
    BuildButtons(*buttons);
    layout->addWidget(status_); // its size grip is the window's
}

GridProxy* GridWindow::Rows() const
{
    return view_->Rows();
}

const TableComparison* GridWindow::Comparison() const
{
    const GridProxy* grid = Rows();
    return grid ? grid->FileOrder()->Comparison() : nullptr;
}

void GridWindow::BuildActions()
{
    // Each action has its key, in this window as in the main one.
    for (const GridCommandRow& row : GridCommands()) {
        auto* action = new QAction(row.text(), this);
        action->setObjectName(row.name);
        action->setShortcuts(row.Keys());
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(row.checkable);
        // A checkable command runs on every change of its state, however
        // it came: a key, a click, the menu, or a screen reader's toggle,
        // which sends no trigger. Its state set here runs nothing.
        if (row.checkable) {
            connect(action, &QAction::toggled, this, [this, &row, action](bool on) {
                if (settingState_)
                    return;
                if (Applies(row.applies))
                    emit CommandAsked(row.command);
                else
                    SetChecked(action, !on);
            });
        } else {
            connect(action, &QAction::triggered, this, [this, &row] {
                if (Applies(row.applies))
                    emit CommandAsked(row.command);
            });
        }
        addAction(action);
        actions_[static_cast<size_t>(row.command)] = action;
    }
    EnableCompared();
    ShowCommands();
}

void GridWindow::BuildButtons(FlowLayout& rows)
{
    // Each row of the table on lines of its own, wrapped where the window is
    // narrow, and Close at the right end of the last; made in that order,
    // they take Tab in it.
    std::vector<int> numbers;
    for (const GridCommandRow& row : GridCommands()) {
        if (row.buttonRow > 0 && std::find(numbers.begin(), numbers.end(), row.buttonRow) == numbers.end())
            numbers.push_back(row.buttonRow);
    }
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers) {
        FlowLayout::Place place = number == numbers.front() ? FlowLayout::Place::Next : FlowLayout::Place::NewLine;
        for (const GridCommandRow& row : GridCommands()) {
            if (row.buttonRow == number) {
                rows.AddWidget(CommandButton(row), place);
                place = FlowLayout::Place::Next;
            }
        }
    }
    auto* close = new QPushButton(Messages::CloseGrid());
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    rows.AddWidget(close, FlowLayout::Place::RightEnd);
}

QPushButton* GridWindow::CommandButton(const GridCommandRow& row)
{
    QAction* action = Action(row.command);
    auto* button = new QPushButton(action->text() + "  (" + action->shortcut().toString(QKeySequence::NativeText) + ")");
    button->setAutoDefault(false);
    button->setObjectName(action->objectName());
    // A checkable one shows its state, and stands idle as its action does.
    button->setCheckable(action->isCheckable());
    button->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, button, [button, action] {
        button->setEnabled(action->isEnabled());
        button->setChecked(action->isChecked());
    });
    // A checkable button stands for its action's state, and a click or
    // a screen reader's toggle changes both; any other is pressed.
    if (action->isCheckable())
        connect(button, &QPushButton::toggled, action, &QAction::setChecked);
    else
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void GridWindow::SortByCurrentColumn()
{
    SortBy(view_->currentIndex().isValid() ? view_->currentIndex().column() : 0);
}

void GridWindow::ShowFileOrder()
{
    if (Rows())
        Rows()->Sort(-1, false);
    ShowSort();
}

void GridWindow::ShowOnlyDifferences(bool only)
{
    if (Rows())
        Rows()->OnlyDifferences(only);
    SetChecked(Action(GridCommand::OnlyDifferences), Rows() && Rows()->OnlyDifferent());
}

void GridWindow::SetChecked(QAction* action, bool checked)
{
    const QScopedValueRollback setting(settingState_, true);
    action->setChecked(checked);
}

void GridWindow::FocusFilter()
{
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
}

void GridWindow::ShowSheet(SheetDocument& document)
{
    GridProxy* old = Rows();
    QItemSelectionModel* oldSelection = view_->selectionModel();
    auto* grid = new GridProxy(new GridModel(document, this), this);
    view_->setModel(grid);
    delete oldSelection;
    if (old) {
        GridModel* oldGrid = old->FileOrder();
        delete old;
        delete oldGrid;
    }
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        if (!showingPick_ && now.isValid() && !Rows()->Moving() && Rows()->EntryOf(now.row()) >= 0)
            emit EntryPicked(Rows()->EntryOf(now.row()));
    });
    // Rows come and go under a filter without the shown ones changing.
    for (QAbstractItemModel* rows :
         {static_cast<QAbstractItemModel*>(grid), static_cast<QAbstractItemModel*>(grid->FileOrder())}) {
        connect(rows, &QAbstractItemModel::rowsInserted, this, &GridWindow::ShowShown);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &GridWindow::ShowShown);
        connect(rows, &QAbstractItemModel::modelReset, this, &GridWindow::ShowShown);
    }
    connect(grid, &QAbstractItemModel::layoutChanged, this, &GridWindow::ShowShown);
    // Which commands apply follows the selection, the marks and the
    // comparison; a command over many rows is shown once, at its end.
    for (QAbstractItemModel* rows :
         {static_cast<QAbstractItemModel*>(grid), static_cast<QAbstractItemModel*>(grid->FileOrder())}) {
        connect(rows, &QAbstractItemModel::dataChanged, this, &GridWindow::ShowCommandsSoon);
        connect(rows, &QAbstractItemModel::modelReset, this, &GridWindow::ShowCommandsSoon);
        connect(rows, &QAbstractItemModel::layoutChanged, this, &GridWindow::ShowCommandsSoon);
        connect(rows, &QAbstractItemModel::rowsInserted, this, &GridWindow::ShowCommandsSoon);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &GridWindow::ShowCommandsSoon);
    }
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridWindow::ShowCommandsSoon);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridWindow::ShowCommandsSoon);
    connect(grid->FileOrder(), &GridModel::ComparisonChanged, this, &GridWindow::ShowCommandsSoon);
    connect(grid->FileOrder(), &GridModel::CountsChanged, this, &GridWindow::ShowCommandsSoon);
    connect(grid->FileOrder(), &GridModel::CountsChanged, this, &GridWindow::ShowCompared);
    connect(grid->FileOrder(), &GridModel::ComparisonChanged, this, &GridWindow::EnableCompared);
    connect(grid->FileOrder(), &GridModel::ProblemsChanged, this, &GridWindow::ShowProblems);
    // Shown anew, the rows are in the file's order: the header says so.
    connect(grid, &QAbstractItemModel::modelReset, this, &GridWindow::ShowSort);
    // The same table loaded again keeps its filter; another shows every row.
    const Sheet& sheet = document.SheetSettings();
    if (&sheet != shown_) {
        const QSignalBlocker quiet(filter_);
        filter_->clear();
        shown_ = &sheet;
    }
    grid->Filter(filter_->text());
    setWindowTitle(Messages::GridTitle(sheet.tab, sheet.file));
    setWindowModified(document.Modified());
    view_->setAccessibleName(Messages::GridName(sheet.tab));
    filter_->setAccessibleName(Messages::FilterName(sheet.tab));
    ShowShown();
    ShowProblems();
    EnableCompared();
    SizeColumns();
    ShowSort();
    ShowCommands();
}

void GridWindow::ComparisonEnded(const QString& why)
{
    status_->Show(GridStatus::Part::Compared, why, {});
}

void GridWindow::EnableCompared()
{
    EnableCommands(true);
    SetChecked(Action(GridCommand::OnlyDifferences), Comparison() && Rows()->OnlyDifferent());
}

void GridWindow::ShowCompared()
{
    const TableComparison* comparison = Comparison();
    if (!comparison)
        return;
    const CompareCounts& counts = comparison->Compared().Counts();
    if (const MergeMarks* merge = Rows()->FileOrder()->Merge()) {
        const TableComparison& base = *Rows()->FileOrder()->Base();
        status_->Show(GridStatus::Part::Compared,
                      Messages::Merged(comparison->Name(), base.Name(), merge->ChangedThereCount(),
                                       merge->ChangedHereCount(), merge->ConflictCount(), counts.onlyHere,
                                       counts.onlyThere),
                      Messages::MergedTip(comparison->Path(), base.Path()));
        return;
    }
    status_->Show(GridStatus::Part::Compared,
                  Messages::Compared(comparison->Name(), counts.differ, counts.onlyHere, counts.onlyThere,
                                     counts.indentedHere + counts.indentedThere),
                  Messages::ComparedTip(comparison->Path()));
}

void GridWindow::ShowProblems()
{
    const GridProxy* grid = Rows();
    const ValueKinds* kinds = grid ? &grid->FileOrder()->Kinds() : nullptr;
    status_->Show(GridStatus::Part::Problems,
                  kinds ? Messages::KindCounts(kinds->UnlikeCount(), kinds->ShortCount()) : QString());
}

void GridWindow::GoToProblem(bool forward)
{
    GridProxy* grid = Rows();
    if (!grid)
        return;
    // Each row read from what the kinds keep of it: a few bytes, however
    // long the table.
    const ValueKinds& values = grid->FileOrder()->Kinds();
    const std::vector<ValueKind> kinds = values.Kinds();
    GoToCell(forward, grid->EntryRows(), [&](int row, int column) {
        const int entry = grid->EntryOf(row);
        return column == 0 ? values.Short(entry) : values.Unlike(entry, GridModel::ValueColumn(column), kinds);
    });
}

void GridWindow::GoToDifference(bool forward)
{
    GridProxy* grid = Rows();
    const TableComparison* comparison = Comparison();
    if (!grid || !comparison)
        return;
    // With a base, the conflicts first, while any is left.
    if (const MergeMarks* merge = grid->FileOrder()->Merge(); merge && merge->ConflictCount() > 0) {
        const ColumnDifferences& conflicts = merge->Conflicts();
        GoToCell(forward, grid->EntryRows(), [&](int row, int column) {
            const int entry = grid->EntryOf(row);
            return conflicts.Differs(entry, column > 0 ? GridModel::ValueColumn(column) : conflicts.Columns());
        });
        return;
    }
    // From what the comparison keeps of each entry, as the kinds do.
    const ColumnDifferences& differences = comparison->ByColumn();
    GoToCell(forward, grid->rowCount(), [&](int row, int column) {
        const int entry = grid->EntryOf(row);
        if (entry < 0)
            return column == 0; // only there
        if (column > 0)
            return differences.Differs(entry, GridModel::ValueColumn(column));
        return comparison->Kind(entry) == EntryKind::OnlyHere || differences.Differs(entry, differences.Columns());
    });
}

void GridWindow::GoToCell(bool forward, int rows, const std::function<bool(int row, int column)>& holds)
{
    GridProxy* grid = Rows();
    if (rows == 0)
        return;
    const int columns = grid->columnCount();
    const QModelIndex current = view_->currentIndex();
    const bool here = current.isValid() && current.row() < rows;
    int row = here ? current.row() : (forward ? 0 : rows - 1);
    int from = here ? current.column() : (forward ? -1 : columns);
    const int step = forward ? 1 : -1;
    // Round to the current row again, for the cells on the other side.
    for (int seen = 0; seen <= rows; ++seen) {
        for (int column = from + step; column >= 0 && column < columns; column += step) {
            if (holds(row, column)) {
                const QModelIndex found = grid->index(row, column);
                view_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
                view_->scrollTo(found);
                return;
            }
        }
        row = forward ? (row + 1) % rows : (row + rows - 1) % rows;
        from = forward ? -1 : columns;
    }
}

void GridWindow::SizeColumns()
{
    // From the captions and the first rows: measuring every cell would
    // read every line.
    constexpr int Sample = 50;
    const QFontMetrics captions(view_->horizontalHeader()->font());
    const QFontMetrics cells(view_->font());
    const int rows = std::min(Sample, Rows()->rowCount());
    for (int column = 0; column < Rows()->columnCount(); ++column) {
        int width = captions.horizontalAdvance(Rows()->headerData(column, Qt::Horizontal).toString()) + 28;
        for (int row = 0; row < rows; ++row)
            width = std::max(width, cells.horizontalAdvance(Rows()->index(row, column).data().toString()) + 16);
        view_->setColumnWidth(column, std::clamp(width, 64, 240));
    }
}

void GridWindow::GoToEntry(int entry, bool pick)
{
    GridProxy* grid = Rows();
    if (!grid)
        return;
    grid->Keep(entry);
    const int row = grid->RowOf(entry);
    if (row < 0)
        return;
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
    showingPick_ = !pick;
    view_->setCurrentIndex(grid->index(row, column));
    showingPick_ = false;
}

bool GridWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        KeepLeastSize();
    // Keys that came together are handled in one go, the posted call not
    // yet run between them: a shortcut meets the commands as they stand.
    if (event->type() == QEvent::ShortcutOverride && commandsDue_)
        ShowCommands();
    return QDialog::event(event);
}

void GridWindow::KeepLeastSize()
{
    // As narrow as the widest button, and as low as the lines the buttons
    // wrap into at this width: never larger than a small screen, and never
    // so low that a line of them is cut off.
    const QSize least(layout()->totalMinimumSize().width(), layout()->totalMinimumHeightForWidth(width()));
    if (least != minimumSize())
        setMinimumSize(least);
}

void GridWindow::ShowPick(int entry)
{
    GridProxy* grid = Rows();
    const int row = grid ? grid->RowOf(entry) : -1;
    // The grid's own row picked it: the click that made it current may
    // still be selecting, and is left to do so. A cell being edited stays
    // current, its box open.
    if (row < 0 || (view_->currentIndex().isValid() && view_->currentIndex().row() == row) || view_->Editing())
        return;
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
    showingPick_ = true;
    view_->setCurrentIndex(grid->index(row, column));
    showingPick_ = false;
}

// Opens the box again with the text that was just applied. It works only from within a slot of
// CellsEdited, while applying_ is filled.
void GridWindow::EditAgain()
{
    const QModelIndex cell = applying_.cell;
    if (!cell.isValid())
        return;
    // After a click elsewhere the cell comes back alone; after Ctrl+Return
    // it is still current, and the selection stays.
    if (view_->currentIndex() != cell)
        view_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    view_->edit(cell);
    if (auto* box = qobject_cast<QLineEdit*>(view_->indexWidget(cell))) {
        box->setText(applying_.value);
        // setText clears the line edit's modified flag; set again, the text counts as typed by the
        // user.
        box->setModified(true);
    }
}

bool GridWindow::Typing() const
{
    return delegate_->Typed() != nullptr;
}

void GridWindow::MarksChanged()
{
    if (Rows())
        Rows()->FileOrder()->MarksChanged();
}

GridCells GridWindow::FillCells(const QModelIndex& cell) const
{
    GridCells cells = SelectedCells();
    const GridProxy* grid = Rows();
    if (grid && cell.isValid() && cell.column() > 0 && grid->EntryOf(cell.row()) >= 0) {
        // The cell may be outside the selection, even in a selected row.
        const GridCell own{grid->EntryOf(cell.row()), GridModel::ValueColumn(cell.column())};
        if (std::find(cells.begin(), cells.end(), own) == cells.end())
            cells.push_back(own);
    }
    return cells;
}

// Adds up the areas of the ranges without listing a single cell, so it is cheap for a huge
// selection: 3 columns by 1000 rows count 3000. Names and rows only there are counted too, so it
// can exceed the size of SelectedCells. The width is widened before multiplying, so the product is
// not an int's.
qsizetype GridWindow::SelectedCount() const
{
    qsizetype count = 0;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        count += qsizetype(range.width()) * range.height();
    return count;
}

GridCells GridWindow::ChangedCells() const
{
    return CellsWhere([](const QModelIndex& index) { return index.data(GridModel::ChangedRole).toBool(); });
}

// Joins many signals into one update: of a thousand dataChanged in a row the first posts the call,
// and the rest find the flag set and return.
void GridWindow::ShowCommandsSoon()
{
    if (std::exchange(commandsDue_, true))
        return;
    QMetaObject::invokeMethod(this, &GridWindow::ShowCommands, Qt::QueuedConnection);
}

void GridWindow::ShowCommands()
{
    commandsDue_ = false;
    EnableCommands(false);
}

void GridWindow::EnableCommands(bool compared)
{
    // Those that follow a comparison are shown at once; those that follow
    // the selection, once the events in hand are done.
    for (const GridCommandRow& row : GridCommands()) {
        if (row.greyed && (row.applies == Applies::Compared) == compared)
            Action(row.command)->setEnabled(Applies(row.applies));
    }
}

bool GridWindow::Applies(::Applies when) const
{
    switch (when) {
    case Applies::Always:
        return true;
    case Applies::Changed:
        return SelectionHolds(GridModel::ChangedRole, false);
    case Applies::Differing:
        return Comparison() && SelectionHolds(GridModel::DiffersRole, true);
    case Applies::TheirLine:
        return TheirLineEntry() >= 0;
    case Applies::ThereOnly:
        return ThereEntry() >= 0;
    case Applies::HereOnly:
        return !HereOnlyEntries().empty();
    case Applies::Compared:
        return Comparison() != nullptr;
    case Applies::Based:
        return Rows() && Rows()->FileOrder()->Merge() != nullptr;
    }
    return false;
}

bool GridWindow::SelectionHolds(int role, bool differingRowsOnly) const
{
    // The first cell found will do: a large selection is not read through,
    // and where only rows that differ count, the others are passed over whole.
    bool holds = false;
    WalkSelection([&](int row) { return !differingRowsOnly || RowDiffers(row); },
                  [&](int row, int column) { return holds = Rows()->index(row, column).data(role).toBool(); });
    return holds;
}

void GridWindow::WalkSelection(const std::function<bool(int)>& rows, const std::function<bool(int, int)>& cell) const
{
    if (!Rows() || !view_->selectionModel())
        return;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!rows(row))
                continue;
            for (int column = std::max(range.left(), 1); column <= range.right(); ++column) {
                if (cell(row, column))
                    return;
            }
        }
    }
}

bool GridWindow::RowDiffers(int row) const
{
    const int entry = Rows()->EntryOf(row);
    return entry >= 0 && Comparison()->Kind(entry) == EntryKind::Differs;
}

GridCells GridWindow::DifferingCells() const
{
    if (!Comparison())
        return {};
    // Row by row: an entry that differs in nothing is passed over whole,
    // where a large selection holds few that do.
    const GridProxy* grid = Rows();
    std::vector<std::pair<int, int>> found; // rows and columns
    WalkSelection([this](int row) { return RowDiffers(row); },
                  [&](int row, int column) {
                      if (grid->index(row, column).data(GridModel::DiffersRole).toBool())
                          found.emplace_back(row, column);
                      return false;
                  });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    GridCells cells;
    cells.reserve(found.size());
    for (const auto& [row, column] : found)
        cells.push_back({grid->EntryOf(row), GridModel::ValueColumn(column)});
    return cells;
}

int GridWindow::TheirLineEntry() const
{
    const GridProxy* grid = Rows();
    const QModelIndex current = view_->currentIndex();
    const TableComparison* comparison = Comparison();
    if (!comparison || !current.isValid())
        return -1;
    const int entry = grid->EntryOf(current.row());
    // Whatever differs, the spacing alone too: the line would change.
    if (entry < 0 || comparison->Compared().Match(entry) < 0)
        return -1;
    return grid->FileOrder()->LineOf(entry) != comparison->ThereLine(comparison->Compared().Match(entry)) ? entry : -1;
}

std::vector<int> GridWindow::HereOnlyEntries() const
{
    std::vector<int> entries;
    const TableComparison* comparison = Comparison();
    if (!comparison)
        return entries;
    const GridProxy* grid = Rows();
    const auto take = [&](int row) {
        const int entry = grid->EntryOf(row);
        if (entry >= 0 && comparison->Kind(entry) == EntryKind::OnlyHere)
            entries.push_back(entry);
    };
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            take(row);
    }
    if (view_->currentIndex().isValid())
        take(view_->currentIndex().row());
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

int GridWindow::ThereEntry() const
{
    const GridProxy* grid = Rows();
    const QModelIndex current = view_->currentIndex();
    return grid && current.isValid() ? grid->ThereOf(current.row()) : -1;
}

GridCells GridWindow::SelectedCells() const
{
    return CellsWhere([](const QModelIndex&) { return true; });
}

GridCells GridWindow::CellsWhere(const std::function<bool(const QModelIndex&)>& taken) const
{
    GridCells cells;
    const GridProxy* grid = Rows();
    if (!grid)
        return cells;
    QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    for (const QModelIndex& index : indexes) {
        // Rows only there are another file's, never written.
        if (index.column() > 0 && grid->EntryOf(index.row()) >= 0 && taken(index))
            cells.push_back({grid->EntryOf(index.row()), GridModel::ValueColumn(index.column())});
    }
    return cells;
}

void GridWindow::SortBy(int column)
{
    GridProxy* grid = Rows();
    if (!grid)
        return;
    // A header clicked: by it, then the other way, then the file's order.
    if (grid->SortColumn() != column)
        grid->Sort(column, false);
    else if (!grid->Descending())
        grid->Sort(column, true);
    else
        grid->Sort(-1, false);
    ShowSort();
}

void GridWindow::ShowSort()
{
    QHeaderView* header = view_->horizontalHeader();
    const GridProxy* grid = Rows();
    const bool sorted = grid && grid->SortColumn() >= 0;
    header->setSortIndicatorShown(sorted);
    if (sorted)
        header->setSortIndicator(grid->SortColumn(), grid->Descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void GridWindow::FilterBy(const QString& text)
{
    GridProxy* grid = Rows();
    if (!grid)
        return;
    grid->Filter(text);
    // What was selected may be hidden now: the current cell alone stays.
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        view_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        view_->scrollTo(current);
    } else {
        view_->selectionModel()->clearSelection();
    }
}

void GridWindow::ShowShown()
{
    const GridProxy* grid = Rows();
    const bool filtered = grid && (!grid->FilterText().isEmpty() || grid->OnlyDifferent());
    status_->Show(GridStatus::Part::Shown, filtered ? Messages::RowsShown(grid->EntryRows(), grid->AllRows()) : QString());
}

void GridWindow::ShowMenu(const QPoint& at)
{
    // Its items as the click left the selection.
    if (commandsDue_)
        ShowCommands();
    QMenu menu(this);
    int group = 0;
    for (const GridCommandRow& row : GridCommands()) {
        if (row.menuGroup == 0)
            continue;
        if (group != 0 && row.menuGroup != group)
            menu.addSeparator();
        group = row.menuGroup;
        menu.addAction(Action(row.command));
    }
    menu.exec(view_->viewport()->mapToGlobal(at));
}
