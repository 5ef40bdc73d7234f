/*
 * Stands between the grid's window and the document on show: the window tells which cells or which
 * command are meant, and the controller reads the text, asks what must be asked, and writes. Cell
 * edits gather as pairs of cell and value, CellsOf groups them by entry, a rule makes new lines of
 * them, and PutCells refuses or writes those. The window exists only from the first Open on, so
 * methods that may run earlier test window_. After a box, window and document are looked up again,
 * since a load may have come in between.
 */
#include "gridcontroller.h"

#include "core/text/compare/mergeplan.h"
#include "core/text/format/codepage.h"
#include "core/text/rules/decimal.h"
#include "core/text/rules/decimalcomma.h"
#include "core/text/rules/entryrules.h"
#include "core/text/rules/fieldwrite.h"
#include "core/text/rules/putback.h"
#include "core/text/rules/samenumber.h"
#include "editor/entry/textundo.h"
#include "editor/sheet/chars.h"
#include "editor/sheet/documents.h"
#include "editor/sheet/documenttext.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/mergemarks.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/tablecomparison.h"
#include "editor/sheet/valuekinds.h"
#include "editor/window/dialogs.h"
#include "editor/window/messages.h"
#include "editor/window/placement.h"
#include "editor/window/progressbox.h"
#include "gridclipboard.h"
#include "gridmodel.h"
#include "gridproxy.h"
#include "gridstatus.h"
#include "gridview.h"
#include "sheets/catalogue.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

// The document signals are connected here, before there is a window, so the handlers that touch it
// test window_ first. picked gives the entry to show along with a sheet; unapplied tells whether
// the main window holds typed values that AddEntry must not replace.
GridController::GridController(Documents& documents, Dialogs& dialogs, const TextUndo& undo, QWidget* owner, Guard guard,
                               std::function<int()> picked, std::function<bool()> unapplied, QObject* parent)
    : QObject(parent),
      documents_(documents),
      dialogs_(dialogs),
      undo_(undo),
      owner_(owner),
      guard_(std::move(guard)),
      picked_(std::move(picked)),
      unapplied_(std::move(unapplied))
{
    connect(&documents_, &Documents::Loaded, this, &GridController::ShowSheet);
    connect(&documents_, &Documents::BlockChanged, this, &GridController::ShowUnlisted);
    // The grid's title carries the mark of unsaved changes, as the main window's does.
    connect(&documents_, &Documents::ModifiedChanged, this, [this](bool modified) {
        if (window_)
            window_->setWindowModified(modified);
    });
    connect(&documents_, &Documents::Saved, this, [this] {
        if (window_)
            window_->MarksChanged();
        // The saved file is another now: compared again.
        const TableComparison* comparison = Document() ? Document()->Comparison() : nullptr;
        // Only a comparison with the sheet's own file is run again; a save does not touch one with
        // a table the user picked.
        if (comparison && comparison->Own())
            Run([&] { CompareWithSaved(); });
    });
    // Another program's change, to merge with the text here.
    connect(&documents_, &Documents::CompareAsked, this, [this] {
        // The window has to be there first: CompareWithSaved does nothing without it.
        Open();
        Run([&] { CompareWithSaved(); });
    });
    // No edit while a load or save runs.
    connect(&documents_, &Documents::Working, this, [this](ProgressBox& progress) {
        if (window_)
            progress.Block(window_);
    });
}

GridController::~GridController()
{
    // Before the documents whose text it shows.
    delete window_;
}

SheetDocument* GridController::Document() const
{
    return documents_.Current();
}

// Builds the window on the first call and later only brings it to the front. ShowSheet is called
// here because a load before this found no window to fill.
void GridController::Open()
{
    if (!window_) {
        auto* grid = new GridWindow(owner_);
        window_ = grid;
        connect(grid, &GridWindow::CellsEdited, this, [this](const GridCells& cells, const QString& value) {
            // Run takes a command without a result, so the outcome leaves through this flag.
            // EditAgain must come after Run: called inside the command, it would come before the
            // keys are taken back.
            bool refused = false;
            Run([&] { refused = !EditCells(cells, value); });
            // Once the grid has the keys back: the refused value to correct.
            if (refused && window_)
                window_->EditAgain();
        });
        // One connection serves all the commands: the row's member pointer is called on this
        // controller, so a new row needs no connection of its own.
        connect(grid, &GridWindow::CommandAsked, this,
                [this](GridCommand command) { Run([&] { (this->*CommandRow(command).run)(); }); });
        connect(grid, &GridWindow::EntryPicked, this, &GridController::EntryPicked);
        ShowSheet();
        // Beside the owner, not over its middle, where a dialog opens by itself.
        PlaceBy(*grid, *owner_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Hands the command and the window to the guard, then sees to the keys. The second step reads
// window_ afresh, as the command may have changed what is shown.
void GridController::Run(const std::function<void()>& command)
{
    guard_(window_, command);
    TakeBackTheKeys();
}

void GridController::TakeBackTheKeys()
{
    // A box took them, and without a window manager nothing gives them back:
    // the grid's window has them again, in the table unless in its editor.
    if (!window_ || !window_->isVisible() || documents_.Busy() || QApplication::activeWindow() == window_)
        return;
    window_->activateWindow();
    // A focus inside the view, such as a cell's editor, is kept; one elsewhere in the window, or
    // none, gives way to the table.
    QWidget* focus = window_->focusWidget();
    if (focus != window_->View() && !window_->View()->isAncestorOf(focus))
        window_->View()->setFocus(Qt::ActiveWindowFocusReason);
}

// Runs after each load and when the window is first built. The document no longer has the
// comparison by then, so its name is taken from compared_, where Compare left it; path is that
// name. Taking it also clears it, so the end of a comparison is told once, and an empty one shows
// no message.
void GridController::ShowSheet()
{
    SheetDocument* document = Document();
    if (!window_ || !document)
        return;
    // A comparison is of the table as it was: a load ended it.
    const QString path = std::exchange(compared_, {});
    // The old pointer is only compared, not followed, so it does not matter whether that document
    // still exists. If equal, the same sheet was loaded; if not, another sheet is on show.
    const bool sameSheet = std::exchange(comparedDocument_, nullptr) == document;
    window_->ShowSheet(*document);
    window_->ComparisonEnded(!path.isEmpty() ? Messages::ComparisonEnded(path, sameSheet ? Messages::CompareEnd::Loaded
                                                                                         : Messages::CompareEnd::OtherSheet)
                                             : QString());
    ShowUnlisted();
    ShowPick(picked_());
}

void GridController::ShowUnlisted()
{
    const SheetDocument* document = Document();
    if (!window_ || !document)
        return;
    const std::optional<Unlisted>& unlisted = document->Index().UnlistedLines();
    // Shown when there are none as well: the empty text replaces an earlier notice.
    window_->Status()->Show(GridStatus::Part::Unlisted, unlisted ? Messages::UnlistedLines(*unlisted) : QString());
}

void GridController::CompareAgain()
{
    // Opens the same path afresh. Own() is handed on, so that a comparison with the saved file
    // stays one and is still repeated after a save.
    if (const TableComparison* comparison = window_ ? window_->Comparison() : nullptr)
        Compare(comparison->Path(), comparison->Own());
}

void GridController::CompareWithSaved()
{
    const SheetDocument* document = Document();
    if (!document || !window_)
        return;
    // The true marks the table as the sheet's own file. Without a path there is nothing to compare
    // with, and the message names the sheet's file instead.
    if (const std::optional<QString> path = document->ReadFrom())
        Compare(*path, true);
    else
        dialogs_.Inform(window_, Messages::NotLoaded(document->FileName()));
}

void GridController::CompareWith()
{
    if (!Document() || !window_)
        return;
    // The box starts in the folder of the last table picked here, or in the program's own before
    // the first. Base starts in the same place but does not change it.
    const QString folder = compareFolder_.isEmpty() ? documents_.ProgramDir() : compareFolder_;
    const Sheet& sheet = Document()->SheetSettings();
    const std::optional<QString> path = dialogs_.PickFile(window_, Messages::CompareTitle(), folder,
                                                          Messages::TableFilters(sheet.tab, sheet.file));
    // A load while the box was open left no table to compare, or another.
    if (!path || !window_ || !Document())
        return;
    // Kept before the table is opened, so the next box starts here even when this file turns out
    // unreadable.
    compareFolder_ = QFileInfo(*path).absolutePath();
    Compare(*path, false);
}

// Opens the table at path and makes it the document's comparison. There must be a current
// document, as it is dereferenced at once. The new comparison is complete before the old one is
// replaced.
void GridController::Compare(const QString& path, bool own)
{
    SheetDocument& document = *Document();
    QString reason;
    std::unique_ptr<TableComparison> comparison = TableComparison::Open(path, document, reason, own);
    if (!comparison) {
        // Nothing changes: a comparison open stays as it was.
        dialogs_.Inform(window_, reason);
        return;
    }
    // Noted here because the document takes the comparison over below, and a later load ends it
    // there; ShowSheet needs both values to tell which comparison ended and how.
    compared_ = comparison->Name();
    comparedDocument_ = &document;
    // Has to come before the move, which leaves comparison empty.
    if (own)
        document.TakeAsRead(*comparison);
    document.Compare(std::move(comparison));
}

void GridController::EndComparison()
{
    SheetDocument* document = Document();
    if (!window_ || !document || !document->Comparison())
        return;
    // Taken before the comparison ends, for the message afterwards.
    const QString name = document->Comparison()->Name();
    // Cleared, or the next load would report this comparison as ended a second time.
    compared_.clear();
    comparedDocument_ = nullptr;
    document->EndComparison();
    window_->ComparisonEnded(Messages::ComparisonEnded(name, Messages::CompareEnd::ByHand));
}

// Opens a further table as the base of the comparison, for which a comparison must already be
// open. It is checked again after the box, with the document, since the base is opened against
// that very document.
void GridController::Base()
{
    SheetDocument* document = Document();
    if (!document || !window_ || !document->Comparison())
        return;
    const Sheet& sheet = document->SheetSettings();
    const QString folder = compareFolder_.isEmpty() ? documents_.ProgramDir() : compareFolder_;
    const std::optional<QString> path = dialogs_.PickFile(window_, Messages::BaseTitle(), folder,
                                                          Messages::TableFilters(sheet.tab, sheet.file));
    // A load while the box was open ended the comparison, or another is shown.
    if (!path || !window_ || Document() != document || !document->Comparison())
        return;
    QString reason;
    std::unique_ptr<TableComparison> base = TableComparison::Open(*path, *document, reason);
    // SetBase is reached only with a table that could be opened, so a failure leaves an earlier
    // base as it was.
    if (!base) {
        dialogs_.Inform(window_, reason);
        return;
    }
    document->SetBase(std::move(base));
}

void GridController::EndBase()
{
    if (SheetDocument* document = Document())
        document->EndBase();
}

// Works in two stages. The plan is first turned into one Edit of lines to put, insert and remove,
// all numbered as in the unchanged text; only when each changed entry could be composed is it
// applied, in a single call. A refusal on the last entry therefore leaves the first ones unwritten
// too.
void GridController::TakeTheirChanges()
{
    SheetDocument* document = Document();
    const MergeMarks* merge = document ? document->Merge() : nullptr;
    if (!merge)
        return;
    const Sheet& sheet = document->SheetSettings();
    const int header = document->Block().HeaderCount;
    const int columns = static_cast<int>(sheet.columns.size());
    DocumentText text(document->Text());
    const MergePlan plan = ::TakeTheirChanges(merge->Three(),
                                              [&](int entry) { return std::u16string(View(text.Line(header + entry))); });
    DocumentText::Edit edit;
    // Each entry's values field by field, as the grid's other writes; what
    // lies past the columns as their line has it.
    for (size_t i = 0; i < plan.set.size();) {
        // The inner loop takes the run of values with the same entry and moves i past it. Three
        // values for entry 5 followed by one for entry 8 make two lines. This needs an entry's
        // values to stand together in plan.set; scattered ones would make several lines for one
        // entry.
        const int entry = plan.set[i].entry;
        std::vector<std::pair<int, std::u16string>> changes;
        std::optional<std::u16string> past;
        for (; i < plan.set.size() && plan.set[i].entry == entry; ++i) {
            const ValueToSet& value = plan.set[i];
            // With 12 columns, 0 to 11 are columns of the sheet, and 12 stands for whatever
            // follows them on the line.
            if (value.column == columns)
                past = CharsOfBytes(value.value);
            else
                changes.emplace_back(value.column, CharsOfBytes(value.value));
        }
        const QString now = text.Line(header + entry);
        FieldsLine written = WriteFieldsAndPast(View(now), columns, changes, past);
        if (written.fault != Refusal::None) {
            CellLines refused;
            refused.fault = written.fault;
            refused.entry = entry;
            refused.column = written.index;
            PutCells(refused); // which shows the refusal, and writes nothing
            return;
        }
        // A line that comes out as it was stays out of the edit, and out of the count told below.
        // One that has no byte form cannot be compared and is put.
        if (std::optional<std::string> old = Bytes(now); !old || written.line != *old)
            edit.put.emplace_back(header + entry, std::move(written.line));
    }
    // Added after the last entry, as Add entry adds one; removed in place.
    edit.at = document->Block().EntryEnd;
    for (const int there : plan.add)
        edit.insert.append(Chars(std::string(merge->Three().Theirs().Other().Line(there))));
    for (const int entry : plan.remove)
        edit.remove.push_back(header + entry);
    // An empty edit would mark the document as modified with nothing changed.
    if (!edit.put.empty() || !edit.insert.isEmpty() || !edit.remove.empty()) {
        text.Apply(edit);
        document->SetModified(true);
    }
    // What was left is told, with the way to it.
    const int kept = plan.removedThereChangedHere + plan.removedHereChangedThere;
    // Silent when all was taken. The first number is of lines changed, not of values: four values
    // of one entry count once.
    if (plan.conflicts > 0 || kept > 0)
        dialogs_.Inform(window_,
                        Messages::TheirChangesTaken(static_cast<int>(edit.put.size()), static_cast<int>(plan.add.size()),
                                                    static_cast<int>(plan.remove.size()), plan.conflicts, kept));
}

void GridController::ShowPick(int entry)
{
    // A negative entry means none is picked; the grid then stays where it is.
    if (window_ && entry >= 0)
        window_->ShowPick(entry);
}

std::vector<EntryCells> GridController::CellsOf(const GridValues& cells) const
{
    // Each entry once, in the file's order, with its own values as they are.
    std::vector<EntryCells> entries;
    // Pointers are sorted, so the values themselves need not move. The sort is stable and looks at
    // the entry alone, which keeps an entry's changes in the order given: (4, 1), (2, 0), (4, 3)
    // become entry 2 with one change and entry 4 with columns 1 and 3.
    std::vector<const GridValues::value_type*> sorted;
    sorted.reserve(cells.size());
    for (const auto& cell : cells)
        sorted.push_back(&cell);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first.entry < b->first.entry; });
    const SheetDocument& document = *Document();
    const Sheet& sheet = document.SheetSettings();
    const int header = document.Block().HeaderCount;
    const DocumentText text(document.Text());
    for (const auto* cell : sorted) {
        // After the sort, a number unlike the last one starts a new entry, so a line is read and
        // split once however many of its cells change.
        if (entries.empty() || entries.back().entry != cell->first.entry) {
            const QString line = text.Line(header + cell->first.entry);
            EntryCells entry;
            entry.entry = cell->first.entry;
            // Copied into strings of its own: a View only points into a QString, and both line and
            // the field end with this block.
            entry.name = std::u16string(View(FieldOfLine(line, 1, sheet.nameSkip)));
            entry.line = std::u16string(View(line));
            // One value for each of the sheet's columns, in their order, so that a change's column
            // is also the index of its present value. Enter relies on this.
            for (const Column& column : sheet.columns)
                entry.values.emplace_back(View(FieldOfLine(line, column.field, 0)));
            entries.push_back(std::move(entry));
        }
        entries.back().changes.emplace_back(cell->first.column, cell->second);
    }
    return entries;
}

// The same value for all the cells. Scale and PutBack only name their cells this way; the rules
// they call work out the values from the factor or the old lines.
std::vector<EntryCells> GridController::CellsOf(const GridCells& cells, const std::u16string& value) const
{
    GridValues values;
    values.reserve(cells.size());
    for (const GridCell& cell : cells)
        values.emplace_back(cell, value);
    return CellsOf(values);
}

// False means nothing was written, by a refusal or by the user's answer, and the window then opens
// the editor again. Nothing to edit counts as done.
bool GridController::EditCells(const GridCells& cells, const QString& value)
{
    if (!Document() || cells.empty())
        return true;
    GridValues values;
    values.reserve(cells.size());
    for (const GridCell& cell : cells)
        values.emplace_back(cell, View(value));
    return Enter(std::move(values), false);
}

namespace {

// A value to be written unlike its column, and its point form, if any.
struct UnlikeValue {
    // Both pointers lead into the entries held by Enter, which must not grow or be replaced while
    // these are in use. Enter writes the point form back through value.
    const EntryCells* entry;
    int column;
    std::u16string* value;
    std::optional<std::u16string> point;
};

QString Text(std::u16string_view chars)
{
    return QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size()));
}

// The one question before values unlike their columns are written: of
// three answers where some have point forms, of two otherwise, No by
// Return there (Cancel stands for No).
Dialogs::Answer AskToWrite(Dialogs& dialogs, QWidget* owner, const Sheet& sheet, const ValueKinds& kinds,
                           const std::vector<UnlikeValue>& unlike, bool pasted)
{
    const auto caption = [&](int column) {
        return QString::fromStdString(DistinctCaption(sheet.columns, static_cast<size_t>(column)));
    };
    // A box of two answers reports Yes or Cancel, never No, so Enter can treat both kinds alike:
    // there No means to write the values as they are.
    const auto yesOrCancel = [&](const QString& question) {
        return dialogs.Ask(owner, question, Dialogs::Preset::No, Dialogs::Escape::No) ? Dialogs::Answer::Yes
                                                                                      : Dialogs::Answer::Cancel;
    };
    if (unlike.size() == 1) {
        const UnlikeValue& u = unlike.front();
        const QString value = Text(*u.value);
        const QString name = Text(u.entry->name);
        if (u.point)
            return dialogs.AskOrCancel(owner, Messages::CommaQuestion(value, caption(u.column), name, Text(*u.point)));
        return yesOrCancel(Messages::UnlikeQuestion(value, caption(u.column), name, kinds.Column(u.column).Kind(),
                                                    sheet.columns[static_cast<size_t>(u.column)].code, pasted));
    }
    // Of 40 unlike values the question spells out the first three and gives 40 as the number.
    constexpr size_t Named = 3;
    QStringList first;
    for (size_t i = 0; i < std::min(Named, unlike.size()); ++i)
        first.append(Messages::UnlikeCell(Text(*unlike[i].value), caption(unlike[i].column), Text(unlike[i].entry->name)));
    const bool commas = std::any_of(unlike.begin(), unlike.end(), [](const UnlikeValue& u) { return u.point.has_value(); });
    const QString question = Messages::BlockQuestion(static_cast<int>(unlike.size()), first, commas, pasted);
    return commas ? dialogs.AskOrCancel(owner, question) : yesOrCancel(question);
}

} // namespace

// Brings typed or pasted values to PutCells, with one question on the way if some are unlike their
// columns. Yes writes the point forms where there are any, No writes the values as given, and
// Cancel writes nothing and returns false. Needs a current document.
bool GridController::Enter(GridValues values, bool pasted)
{
    SheetDocument& document = *Document();
    const Sheet& sheet = document.SheetSettings();
    std::vector<EntryCells> entries = CellsOf(values);
    CellLines lines = ChangeCells(sheet.columns, entries);
    // What would be refused is, before any question.
    if (lines.fault != Refusal::None)
        return PutCells(lines);
    const ValueKinds& kinds = document.Kinds();
    std::vector<UnlikeValue> unlike;
    for (EntryCells& entry : entries) {
        for (auto& [column, value] : entry.changes) {
            // A cell left as it was asks nothing.
            if (value != entry.values[static_cast<size_t>(column)] && kinds.Unlike(column, value))
                unlike.push_back({&entry, column, &value, PointForm(kinds.Column(column).Kind(), value)});
        }
    }
    if (unlike.empty())
        return PutCells(lines);

    const bool commas = std::any_of(unlike.begin(), unlike.end(), [](const UnlikeValue& u) { return u.point.has_value(); });
    const QTextDocument* text = document.Text();
    // An edit raises the revision, so the same number after the box means the lines composed above
    // still fit the text. The document is compared before that, so text is followed only while its
    // document is still the one on show.
    const int revision = text->revision();
    const Dialogs::Answer answer = AskToWrite(dialogs_, window_, sheet, kinds, unlike, pasted);
    // Nothing is written over a table that changed while the box was open.
    if (answer == Dialogs::Answer::Cancel || Document() != &document || text->revision() != revision)
        return false;
    // The point forms are written into entries through the pointers, and the lines, still composed
    // from the old values, are made anew. Values without a point form go in as they are.
    if (answer == Dialogs::Answer::Yes && commas) {
        for (const UnlikeValue& u : unlike) {
            if (u.point)
                *u.value = *u.point;
        }
        lines = ChangeCells(sheet.columns, entries);
    }
    return PutCells(lines);
}

// Finds a cell for each value on the clipboard, drops the values that would only rewrite the same
// number, and gives the rest to Enter. The current cell is the block's top left corner, unless a
// single value fills a selection.
void GridController::Paste()
{
    GridProxy* rows = window_ ? window_->Rows() : nullptr;
    if (!Document() || !rows)
        return;
    const std::optional<CellBlock> block = ClipboardBlock();
    const QModelIndex at = window_->View()->currentIndex();
    if (!block || !at.isValid())
        return;
    GridValues values;
    // One value over a selection fills it, as Ctrl+Return does.
    if (block->size() == 1 && block->front().size() == 1 && window_->SelectedCount() > 1) {
        // No cell to fill means that the selection offers no value to write to, and it is refused
        // as a paste onto the names.
        const GridCells cells = window_->FillCells(at);
        if (cells.empty())
            return RefusePaste(BlockFault::OnNames, 0, at);
        for (const GridCell& cell : cells)
            values.emplace_back(cell, block->front().front());
    } else {
        // Rows only there take nothing: the block must end above them.
        if (rows->EntryOf(at.row()) < 0) {
            // Rows without an entry come from the table compared with, so a comparison is open
            // here and its name can be shown.
            dialogs_.Inform(window_, Messages::ThereNotEdited(window_->Comparison()->Name()));
            return;
        }
        // Limited to EntryRows(), so the block cannot run on into the rows that are only there.
        // The places come back as rows and columns shown and are translated below: in a sorted
        // grid two neighbouring rows may be entries 7 and 2, and each value has to reach its own.
        BlockPlace place = PlaceBlock(*block, at.row(), at.column(), rows->EntryRows(), rows->columnCount());
        if (place.fault != BlockFault::None)
            return RefusePaste(place.fault, place.size, at);
        values.reserve(place.cells.size());
        for (PlacedCell& cell : place.cells)
            values.emplace_back(GridCell{rows->EntryOf(cell.row), GridModel::ValueColumn(cell.column)},
                                std::move(cell.value));
    }
    // A value that reads as the same number as its cell's (as a spreadsheet
    // gives back 3452.0 as 3452) leaves the cell as it is: not a code's.
    const Columns columns = Document()->SheetSettings().columns;
    const GridModel& grid = *rows->FileOrder();
    std::erase_if(values, [&](const GridValues::value_type& value) {
        const GridCell& cell = value.first;
        if (columns[static_cast<size_t>(cell.column)].code)
            return false;
        // The grid's column 0 is the name, so value column 2 is its column 3.
        const QString now = grid.Cell(cell.entry, cell.column + 1);
        return View(now) != value.second && SamePastedNumber(View(now), value.second);
    });
    // With nothing left to change, the paste ends without an edit or a question.
    if (!values.empty())
        Enter(std::move(values), true);
}

void GridController::RefusePaste(BlockFault fault, int size, const QModelIndex& at)
{
    const GridProxy* rows = window_->Rows();
    // Caption and name are read as the grid shows them, so at has to be an index of the rows on
    // show, not of the file's order.
    const QString caption = rows->headerData(at.column(), Qt::Horizontal).toString();
    const QString name = rows->index(at.row(), 0).data().toString();
    dialogs_.Inform(window_, Messages::PasteRefused(fault, size, caption, name));
}

void GridController::Scale()
{
    if (!Document() || !window_)
        return;
    // What cannot be scaled is refused before the factor is asked for.
    const GridCells selected = window_->SelectedCells();
    if (selected.empty()) {
        dialogs_.Inform(window_, Messages::NothingToScale());
        return;
    }
    const Sheet& shown = Document()->SheetSettings();
    // A trial with the factor 1: only its fault is used and its lines are dropped. A selection
    // that cannot be scaled is thus told before the user types a factor.
    if (const CellLines check = ::ScaleCells(shown.columns, CellsOf(selected, {}), "1"); check.fault != Refusal::None) {
        PutCells(check); // which shows the refusal, and writes nothing
        return;
    }
    const std::optional<QString> factor = dialogs_.AskText(window_, Messages::ScaleTitle(), Messages::ScaleLabel(), factor_);
    // What is selected now: a load while the box was open took the selection.
    const GridCells cells = window_ && Document() ? window_->SelectedCells() : GridCells{};
    if (!factor || cells.empty())
        return;
    // The rule takes the factor as bytes, so one that has no byte form is answered like one that
    // is no number to scale by.
    const std::optional<std::string> bytes = Bytes(*factor);
    if (!bytes || !IsFactor(*bytes)) {
        dialogs_.Inform(window_, Messages::NoFactor(*factor));
        return;
    }
    // Kept only once accepted; it is what the box offers next time.
    factor_ = *factor;
    PutCells(::ScaleCells(Document()->SheetSettings().columns, CellsOf(cells, {}), *bytes));
}

// Restores the selected changed cells from the lines as last loaded or saved. old runs parallel to
// entries, old[i] being the line of entries[i], so the loop either adds one for each entry or
// gives the whole command up.
void GridController::PutBack()
{
    const SheetDocument* document = Document();
    if (!document || !window_)
        return;
    const GridCells cells = window_->ChangedCells();
    if (cells.empty())
        return;
    std::vector<EntryCells> entries = CellsOf(cells, {});
    const int header = document->Block().HeaderCount;
    std::vector<std::string> old;
    old.reserve(entries.size());
    // Never a guess: an old line that cannot be read back refuses it all.
    for (const EntryCells& entry : entries) {
        const int origin = document->Index().Origins().Of(header + entry.entry);
        std::optional<std::string> line = origin >= 0 ? document->Marks().OldLine(origin) : std::nullopt;
        if (!line) {
            dialogs_.Inform(window_, Messages::NotPutBack(QString::fromStdU16String(entry.name), origin < 0));
            return;
        }
        old.push_back(std::move(*line));
    }
    PutCells(::PutBackCells(document->SheetSettings().columns, std::move(entries), old));
}

void GridController::TakeTheirs()
{
    const TableComparison* comparison = window_ ? window_->Comparison() : nullptr;
    const SheetDocument* document = Document();
    if (!document || !comparison)
        return;
    const GridCells cells = window_->DifferingCells();
    const DocumentText text(document->Text());
    const int header = document->Block().HeaderCount;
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
        // Only the selected columns are taken; the entry's other differences stay.
        for (const ValueDifference& value : differences) {
            if (value.column == cell.column)
                values.emplace_back(cell, CharsOfBytes(value.other));
        }
    }
    // Straight to PutCells, not through Enter: values from the other table are written without the
    // question about unlike ones.
    if (!values.empty())
        PutCells(ChangeCells(document->SheetSettings().columns, CellsOf(values)));
}

void GridController::TakeTheirLine()
{
    const TableComparison* comparison = window_ ? window_->Comparison() : nullptr;
    const int entry = window_ ? window_->TheirLineEntry() : -1;
    if (!Document() || !comparison || entry < 0)
        return;
    // The match is the paired entry's number in the other table, which need not be the same as
    // here.
    const int match = comparison->Compared().Match(entry);
    CellLines lines;
    // The line goes over whole, as bytes, without being split into fields, so its name and what
    // lies past the columns come along.
    lines.lines.emplace_back(entry, std::string(comparison->Compared().Other().Line(match)));
    PutCells(lines);
}

void GridController::AddEntry()
{
    const TableComparison* comparison = window_ ? window_->Comparison() : nullptr;
    const int there = window_ ? window_->ThereEntry() : -1;
    SheetDocument* document = Document();
    if (!document || !comparison || there < 0)
        return;
    const QString line = comparison->ThereLine(there);
    // After the last entry, or the header when there is none, as typed:
    // the entry list and the comparison follow the text.
    const int at = document->Block().EntryEnd;
    // With 3 header lines and an entry end of 10, the line goes in at 10 and becomes entry 7.
    // Worked out before the insertion, which moves the end on.
    const int entry = at - document->Block().HeaderCount;
    DocumentText(document->Text()).Insert(at, line);
    document->SetModified(true);
    // Where the user goes on from: the entry added, not the row it leaves;
    // values typed in the main window and not applied stay there.
    window_->GoToEntry(entry, !unapplied_());
}

bool GridController::PutCells(const CellLines& lines)
{
    SheetDocument& document = *Document();
    const Sheet& sheet = document.SheetSettings();
    const int header = document.Block().HeaderCount;
    DocumentText text(document.Text());
    if (lines.fault != Refusal::None) {
        const QString line = text.Line(header + lines.entry);
        const QString name = FieldOfLine(line, 1, sheet.nameSkip);
        dialogs_.Inform(window_, Messages::Refused(lines.fault, lines.column,
                                                   {sheet.columns, header + lines.entry, line, name, "changed", true}));
        return false;
    }
    // One step of the undo history, of the lines that change: none is no
    // edit at all.
    std::vector<std::pair<int, std::string>> put;
    std::vector<int> written;
    for (const auto& [entry, line] : lines.lines) {
        // Of five entries with two that differ, two are put and two are reported. A present line
        // with no byte form equals nothing and is put.
        if (Bytes(text.Line(header + entry)) == line)
            continue;
        put.emplace_back(header + entry, line);
        written.push_back(entry);
    }
    if (put.empty())
        return true;
    text.PutAll(put);
    document.SetModified(true);
    // Sent after the text has changed, so that a receiver reads the new lines; a refusal or an
    // edit without effect sends nothing.
    emit EntriesWritten(written);
    return true;
}

void GridController::Copy()
{
    if (window_)
        CopyCells(*window_->View());
}

void GridController::Sort()
{
    if (window_)
        window_->SortByCurrentColumn();
}

void GridController::Unsort()
{
    if (window_)
        window_->ShowFileOrder();
}

void GridController::OnlyDifferences()
{
    // The action's state is taken as the one wanted, so it must have switched before the command
    // runs.
    if (window_)
        window_->ShowOnlyDifferences(window_->Action(GridCommand::OnlyDifferences)->isChecked());
}

void GridController::NextDifference()
{
    // True goes forward and false back, here as for the problems.
    if (window_)
        window_->GoToDifference(true);
}

void GridController::PreviousDifference()
{
    if (window_)
        window_->GoToDifference(false);
}

void GridController::RemoveEntry()
{
    SheetDocument* document = Document();
    const std::vector<int> entries = window_ ? window_->HereOnlyEntries() : std::vector<int>{};
    if (!document || entries.empty())
        return;
    std::vector<int> lines;
    lines.reserve(entries.size());
    for (const int entry : entries)
        lines.push_back(document->Block().HeaderCount + entry);
    DocumentText(document->Text()).Remove(lines);
    document->SetModified(true);
}

void GridController::NextProblem()
{
    if (window_)
        window_->GoToProblem(true);
}

void GridController::PreviousProblem()
{
    if (window_)
        window_->GoToProblem(false);
}

void GridController::Filter()
{
    if (window_)
        window_->FocusFilter();
}

void GridController::Save()
{
    if (SheetDocument* document = Document())
        document->Save(window_);
}

void GridController::Undo()
{
    // No focus is passed, so the step is made in the table's text whichever widget has the keys.
    undo_.Step(false);
}

void GridController::Redo()
{
    undo_.Step(true);
}

bool GridController::Typing() const
{
    // False as long as there is no window.
    return window_ && window_->Typing();
}
