#include "main.h"

#include "backups.h"
#include "catalogue.h"
#include "chars.h"
#include "entrylist.h"
#include "entryrules.h"
#include "fileerror.h"
#include "fonts.h"
#include "decimal.h"
#include "gridrules.h"
#include "gridview.h"
#include "memotext.h"
#include "messages.h"
#include "progressbox.h"
#include "sheetpage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

struct ButtonPlace {
    QPushButton* TForm1::*member;
    const char* name;
    const char* text;
    int x, y;
    void (TForm1::*click)();
};

// In the window's keyboard order.
constexpr ButtonPlace Buttons[] = {
    {&TForm1::Button1, "Button1", "Modify", 16, 440, &TForm1::Button1Click},
    {&TForm1::Button2, "Button2", "Save", 144, 440, &TForm1::Button2Click},
    {&TForm1::Button3, "Button3", "Exit", 416, 456, &TForm1::Button3Click},
    {&TForm1::Button4, "Button4", "About", 544, 456, &TForm1::Button4Click},
    {&TForm1::Button5, "Button5", "Copy", 16, 472, &TForm1::Button5Click},
    {&TForm1::Button6, "Button6", "Paste", 144, 472, &TForm1::Button6Click},
};

constexpr QPlainTextEdit* TForm1::*Memos[] = {&TForm1::Memo1, &TForm1::Memo2, &TForm1::Memo3, &TForm1::Memo4};
constexpr QComboBox* TForm1::*Combos[] = {&TForm1::cbCar, &TForm1::cbPed, &TForm1::cbWep, &TForm1::cbFit};
constexpr void (TForm1::*EntryHandlers[])() = {
    &TForm1::cbCarChange, &TForm1::cbPedChange, &TForm1::cbWepChange, &TForm1::cbFitChange};

} // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programDir, int progressDelay, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      programDir_(programDir),
      backupFolder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
      progressDelay_(progressDelay)
{
    dialogs_.SetOwner(this);
    BuildWindow();
    PageControl1Change();
}

TForm1::~TForm1()
{
    // Before the pages whose text it shows.
    delete grid_;
}

bool TForm1::Guard(const std::function<void()>& handler)
{
    // A load or save shows its progress with the event loop running: what
    // comes meanwhile waits for no one.
    if (busy_)
        return true;
    // No exception may cross Qt's signals: show it and let the loop go on.
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        dialogs_.Error(ErrorText(QString::fromStdString(e.what())));
        return false;
    }
}

template <class Sender, class Signal>
void TForm1::Connect(Sender* sender, Signal signal, std::function<void()> handler)
{
    connect(sender, signal, this, [this, handler] { Guard(handler); });
}

// ---- building ---------------------------------------------------------------

void TForm1::BuildWindow()
{
    setObjectName("Form1");
    setWindowTitle(Messages::WindowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(682, 513);
    setFont(LayoutFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"}, 11,
                       QFontDatabase::GeneralFont));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 681, 425);
    for (int i = 0; i < SheetCount; ++i)
        BuildPage(i);
    {
        QScopedValueRollback loading(loading_, true);
        Memo1->setPlainText("handling.cfg");
    }
    PageOf(0).Entries().Scan();

    Bevel2 = SunkenFrame(this, "Bevel2", {8, 432, 265, 73});
    Bevel3 = SunkenFrame(this, "Bevel3", {408, 432, 265, 73});
    BuildButtons();
    Label32 = new QLabel("Plovik", this);
    Label32->setObjectName("Label32");
    Label32->setFont(LayoutFont({"Verdana", "Tahoma", "DejaVu Sans"}, 16, QFontDatabase::GeneralFont));
    Label32->setGeometry(280, 460, 117, 18);

    BuildGridButton();
    SetFocusOrder();
    UpdateCommands();
    Connect(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
    Connect(&watch_, &TableWatch::ChangedOnDisk, [this] { NoticeOutsideChange(false); });
    BuildShortcuts();
}

void TForm1::BuildButtons()
{
    for (const ButtonPlace& place : Buttons) {
        auto* button = new QPushButton(place.text, this);
        button->setObjectName(place.name);
        button->setGeometry(place.x, place.y, 121, 25);
        this->*place.member = button;
        Connect(button, &QPushButton::clicked, [this, click = place.click] { (this->*click)(); });
    }
}

void TForm1::BuildShortcuts()
{
    // Wherever the focus is in the window.
    const struct {
        QKeySequence keys;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence::Save, [this] { Button2Click(); }},
        {QKeySequence::Find, [this] { Find(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_T), [this] { OpenGrid(); }},
        {QKeySequence(Qt::Key_F3), [this] { FindNext(false); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindNext(true); }},
    };
    for (const auto& shortcut : shortcuts) {
        auto* keys = new QShortcut(shortcut.keys, this);
        keys->setContext(Qt::WindowShortcut);
        Connect(keys, &QShortcut::activated, shortcut.run);
    }
}

void TForm1::BuildGridButton()
{
    // In the tab bar's corner, where there is room: no control of the
    // window moves, and the keyboard's order stays as it is.
    auto* open = new QToolButton(PageControl1);
    open->setObjectName("GridButton");
    open->setText(Messages::GridButton());
    open->setToolTip(Messages::GridButtonTip());
    open->setAccessibleName(Messages::GridButtonTip());
    open->setFocusPolicy(Qt::NoFocus);
    open->setAutoRaise(true);
    open->setMaximumHeight(PageControl1->tabBar()->sizeHint().height());
    PageControl1->setCornerWidget(open, Qt::TopRightCorner);
    Connect(open, &QToolButton::clicked, [this] { OpenGrid(); });
}

void TForm1::BuildPage(int index)
{
    auto* page = new SheetPage(SheetSettings(index), PageControl1);
    pages_[static_cast<size_t>(index)] = page;
    TabSheets[static_cast<size_t>(index)] = page;
    PageControl1->addTab(page, page->Settings().tab);
    this->*Memos[index] = page->Memo();
    this->*Combos[index] = page->Combo();

    QPlainTextEdit* memo = page->Memo();
    Connect(memo, &QPlainTextEdit::textChanged, [this, memo] {
        if (!loading_ && memo == CurrentMemo)
            SetModified(true);
    });
    connect(memo->document(), &QTextDocument::contentsChange, this, [this, index](int position, int removed, int added) {
        Guard([&] { TextChanged(index, position, removed, added); });
    });
    connect(page->Combo(), &QComboBox::activated, this, [this, index](int row) { Guard([&] { PickEntry(index, row); }); });
}

void TForm1::SetFocusOrder()
{
    std::vector<QWidget*> chain;
    for (const ButtonPlace& place : Buttons)
        chain.push_back(this->*place.member);
    chain.push_back(PageControl1);
    for (const SheetPage* page : pages_) {
        const std::vector<QWidget*> order = page->FocusOrder();
        chain.insert(chain.end(), order.begin(), order.end());
    }
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

const std::vector<QLineEdit*>& TForm1::ValueFields(int page) const
{
    SheetSettings(page); // checks the page
    return PageOf(page).Fields();
}

// ---- window events ------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (const QScreen* desktop = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
    // The first control of the window's order that can take it.
    for (const ButtonPlace& place : Buttons) {
        QPushButton* button = this->*place.member;
        if (button->isEnabled()) {
            button->setFocus();
            break;
        }
    }
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Back from another program, which may have written the table.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guard([this] { NoticeOutsideChange(true); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore(); // a load or save runs to its end
        return;
    }
    bool canClose = true;
    if (!Guard([&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::SetModified(bool modified)
{
    Modified = modified;
    setWindowModified(modified);
}

void TForm1::UpdateCommands()
{
    // A command that cannot act is shown as such.
    const bool picked = SelectedEntry() >= 0;
    Button1->setEnabled(picked);
    Button5->setEnabled(picked);
    Button6->setEnabled(picked && canPaste_);
}

// ---- sheets --------------------------------------------------------------

void TForm1::PageControl1Change()
{
    const bool couldPaste = canPaste_;
    canPaste_ = false;
    UpdateCommands();
    if (Modified && Ask(Messages::SaveChanges(), Dialogs::Preset::Yes)) {
        // A save that fails or is declined ends the change here. Back on
        // the sheet that was not saved, its changes stay in view, editable
        // and guarded.
        try {
            // Not saved, however it came: the change stays with its sheet.
            if (Save() != SaveResult::Saved) {
                StayOnCurrent(couldPaste);
                return;
            }
        } catch (...) {
            StayOnCurrent(couldPaste);
            throw;
        }
    }

    const int page = PageControl1->currentIndex();
    const Sheet& sheet = SheetSettings(page);
    CommentChar = sheet.comment;
    FileName = sheet.file;
    // Current before the load, so that a failed load leaves this sheet
    // current and empty rather than pairing another sheet's text with it.
    current_ = page;
    CurrentMemo = PageOf(page).Memo();
    CurrentCombo = PageOf(page).Combo();
    SetModified(false);
    MemoLoad(CurrentMemo, CurrentCombo, sheet.nameSkip);
}

void TForm1::StayOnCurrent(bool couldPaste)
{
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentIndex(current_);
    canPaste_ = couldPaste;
    UpdateCommands();
}

void TForm1::MemoLoad(QPlainTextEdit* memo, QComboBox* combo, [[maybe_unused]] int nameSkip)
{
    // Each page's list knows its own name skip.
    EntryList& entries = PageOf(PageControl1->indexOf(memo->parentWidget())).Entries();
    MemoText text(memo);
    Table.reset();
    offered_.clear();
    Baseline lines;
    // A load that fails leaves this sheet empty, and the grid shows that,
    // not the sheet before, whose rows would edit this one's text.
    auto emptied = qScopeGuard([&] {
        if (combo == CurrentCombo) {
            marks_.Reset(std::nullopt, {});
            ShowGrid();
        }
    });
    {
        QScopedValueRollback loading(loading_, true);
        text.Clear();
        entries.Scan();
        HeaderCount = 0;
        EntryEnd = 0;
        UpdateCommands();
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(this, Messages::Loading(FileName), progressDelay_);
        if (grid_)
            progress.Block(grid_);
        const QScopedValueRollback showing(progress_, &progress);
        Table = LoadSheet(text, programDir_, FileName, progress.Reporter(), &lines);
    }
    if (!Table)
        dialogs_.Inform(Messages::DoesNotExist(FileName));
    const bool copyLoaded = Table && OfferCopy(text);
    emptied.dismiss();

    entries.Scan();
    if (entries.Block().Incorrect)
        dialogs_.Inform(Messages::IncorrectFile());
    if (combo == CurrentCombo) {
        SyncBlock();
        watch_.Follow(Table);
        marks_.Reset(Table, std::move(lines));
        if (copyLoaded)
            SetModified(true);
        ShowGrid();
    }
}

bool TForm1::OfferCopy(MemoText& text)
{
    // A save that did not finish left the bytes the table held before it:
    // the user may take them back, and Save then writes them over it.
    const std::optional<QString> copy = CopyToOffer(backupFolder_, Table->path, Table->size, Table->hash);
    if (!copy)
        return false;
    offered_ = {*copy};
    if (!Ask(Messages::OfferCopy(Table->path, *copy), Dialogs::Preset::Yes))
        return false;
    QByteArray bytes;
    try {
        bytes = BytesOf(*copy);
    } catch (const FileError& e) {
        // The table as it is stays loaded; the copy stays where it is.
        dialogs_.Error(ErrorText(QString::fromStdString(e.what())));
        return false;
    }
    const QScopedValueRollback loading(loading_, true);
    text.SetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
}

void TForm1::NoticeOutsideChange(bool trustStamp)
{
    if (!Table || loading_ || noticing_ || current_ < 0)
        return;
    const QScopedValueRollback asking(noticing_, true);
    if (!watch_.NewChange(*Table, trustStamp))
        return;
    if (!Ask(Messages::LoadAgain(FileName, Modified), Modified ? Dialogs::Preset::No : Dialogs::Preset::Yes))
        return;
    // As a sheet change loads it.
    canPaste_ = false;
    SetModified(false);
    MemoLoad(CurrentMemo, CurrentCombo, Current().Settings().nameSkip);
}

void TForm1::SyncBlock()
{
    const EntryBlock block = Current().Entries().Block();
    HeaderCount = block.HeaderCount;
    EntryEnd = block.EntryEnd;
    UpdateCommands();
}

void TForm1::Button2Click()
{
    Save();
}

bool TForm1::Ask(const QString& question, Dialogs::Preset preset)
{
    if (progress_)
        progress_->Pause();
    const bool yes = dialogs_.Ask(question, preset);
    if (progress_)
        progress_->Resume();
    return yes;
}

QStringList TForm1::OtherTables() const
{
    QStringList others;
    for (int page = 0; page < SheetCount; ++page) {
        if (page == current_)
            continue;
        if (const std::optional<QString> table = Locate(programDir_, SheetSettings(page).file))
            others.append(QFileInfo(*table).canonicalFilePath());
    }
    return others;
}

SaveOptions TForm1::SaveOptionsNow()
{
    SaveOptions options;
    options.backupFolder = backupFolder_;
    // Another program's work is not lost by a Return: No is the preset.
    options.overwriteChanged = [this] { return Ask(Messages::SaveOver(FileName), Dialogs::Preset::No); };
    options.writeWhereItLeads = [this](const QString& target) {
        return Ask(Messages::LeadsElsewhere(FileName, target), Dialogs::Preset::No);
    };
    options.otherTables = OtherTables();
    options.offeredCopies = offered_;
    return options;
}

std::optional<SaveResult> TForm1::Save()
{
    if (!CurrentMemo)
        return std::nullopt;
    if (!Table) {
        // Saving the empty view would wipe a file that appeared meanwhile.
        dialogs_.Inform(Messages::NotLoaded(FileName));
        return std::nullopt;
    }
    SaveResult result = SaveResult::Saved;
    const QString leadsTo = QFileInfo(Table->path).canonicalFilePath();
    Baseline lines;
    {
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(this, Messages::Saving(FileName), progressDelay_);
        if (grid_)
            progress.Block(grid_);
        const QScopedValueRollback showing(progress_, &progress);
        SaveOptions options = SaveOptionsNow();
        options.report = progress.Reporter();
        options.lines = &lines;
        result = SaveSheet(MemoText(CurrentMemo), *Table, options);
    }
    if (result == SaveResult::Gone)
        dialogs_.Inform(Messages::DoesNotExist(FileName));
    if (result == SaveResult::OtherTable)
        dialogs_.Inform(Messages::LeadsToOtherTable(FileName, leadsTo));
    if (result == SaveResult::Saved) {
        SetModified(false);
        offered_.clear();
        watch_.Follow(Table);
        // What is saved changed nothing any more.
        Current().Entries().OwnLines();
        marks_.Reset(Table, std::move(lines));
        if (grid_)
            grid_->MarksChanged();
    }
    return result;
}

int TForm1::SelectedEntry() const
{
    // The current line numbers fit only the current sheet's list; a failed
    // save during a sheet change goes back to that sheet's page.
    if (current_ < 0 || PageControl1->currentIndex() != current_)
        return -1;
    return Current().Entries().Picked();
}

void TForm1::PickEntry(int page, int row)
{
    if (page != current_)
        return;
    PageOf(page).Entries().Pick(row);
    PageOf(page).Entries().ScrollToPick();
    UpdateCommands();
    (this->*EntryHandlers[page])();
    if (grid_)
        grid_->ShowPick(row);
}

void TForm1::ShowEntry(int page)
{
    const int k = SelectedEntry();
    if (page != current_ || k < 0)
        return;
    // The line's own characters: a field may show one that no byte stands
    // for, and only the commands that write refuse it.
    PageOf(page).ShowLine(MemoText(CurrentMemo).Line(HeaderCount + k));
}

void TForm1::TextChanged(int page, int position, int removed, int added)
{
    // A load scans its text whole afterwards.
    if (loading_)
        return;
    PageOf(page).Entries().Follow(position, removed, added);
    if (page == current_)
        SyncBlock();
}

// ---- entries ---------------------------------------------------------------

void TForm1::Button1Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    SheetPage& page = Current();
    const QString name = CurrentCombo->currentText();
    const EntryLine composed = ModifiedLine(page.Settings().prefix, View(name), page.Values());
    if (composed.fault != EntryFault::None) {
        dialogs_.Inform(Messages::EntryRefused(composed, page.Settings().columns, HeaderCount + k, name, "changed"));
        return;
    }
    MemoText text(CurrentMemo);
    PutEntry(text, HeaderCount, k, composed.line);
    page.Applied();
    SetModified(true);
}

void TForm1::Button5Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    try {
        CopyBuffer = MemoText(CurrentMemo).Get(HeaderCount + k);
    } catch (const UnwritableLine& e) {
        dialogs_.Inform(Messages::NotCopied(e.what()));
        return;
    }
    canPaste_ = true;
    UpdateCommands();
}

void TForm1::Button6Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    SheetPage& page = Current();
    const QString name = CurrentCombo->currentText();
    const EntryLine pasted = PastedLine(page.Settings().prefix, View(name), CopyBuffer, page.FieldNumbers());
    if (pasted.fault != EntryFault::None) {
        dialogs_.Inform(Messages::EntryRefused(pasted, page.Settings().columns, HeaderCount + k, name, "pasted"));
        return;
    }
    PasteName = pasted.name;
    MemoText text(CurrentMemo);
    PutEntry(text, HeaderCount, k, pasted.line);
    ShowEntry(current_);
    SetModified(true);
}

// ---- finding -----------------------------------------------------------------

void TForm1::Find()
{
    const std::optional<QString> text = dialogs_.AskText(Messages::FindTitle(), Messages::FindLabel(), findText_);
    if (!text || text->isEmpty())
        return;
    findText_ = *text;
    FindNext(false);
}

void TForm1::FindNext(bool backward)
{
    if (findText_.isEmpty()) {
        Find();
        return;
    }
    // In the text on show.
    SheetPage& page = PageOf(PageControl1->currentIndex());
    if (!page.Find(findText_, backward))
        dialogs_.Inform(Messages::NotFound(findText_, page.Settings().file));
}

// ---- the window ----------------------------------------------------------------

void TForm1::Button3Click()
{
    close();
}

void TForm1::Button4Click()
{
    dialogs_.Inform(Messages::About());
}

void TForm1::FormCloseQuery(bool& canClose)
{
    // Values typed and not yet applied would be lost as well.
    const bool unapplied = std::any_of(pages_.begin(), pages_.end(), [](const SheetPage* p) { return p->Unapplied(); });
    if (Modified || unapplied)
        canClose = Ask(Messages::ExitWithoutSaving(), Dialogs::Preset::Yes);
}

// ---- the grid ------------------------------------------------------------------

void TForm1::OpenGrid()
{
    if (!grid_) {
        auto* grid = new GridWindow(this);
        grid_ = grid;
        connect(grid, &GridWindow::CellsEdited, this, [this](const GridCells& cells, const QString& value) {
            Guard([&] { EditCells(cells, value); });
        });
        connect(grid, &GridWindow::ScaleAsked, this, [this] { Guard([&] { ScaleCells(); }); });
        connect(grid, &GridWindow::EntryPicked, this, [this](int entry) { Guard([&] { PickEntry(current_, entry); }); });
        Connect(grid, &GridWindow::SaveAsked, [this] { Button2Click(); });
        Connect(grid, &GridWindow::UndoAsked, [this] {
            if (CurrentMemo)
                CurrentMemo->undo();
        });
        Connect(grid, &GridWindow::RedoAsked, [this] {
            if (CurrentMemo)
                CurrentMemo->redo();
        });
        ShowGrid();
    }
    grid_->show();
    grid_->raise();
    grid_->activateWindow();
}

void TForm1::ShowGrid()
{
    if (!grid_ || current_ < 0)
        return;
    grid_->ShowSheet(Current(), marks_);
    const int picked = SelectedEntry();
    if (picked >= 0)
        grid_->ShowPick(picked);
}

std::vector<EntryCells> TForm1::CellsOf(const GridCells& cells) const
{
    // Each entry once, in the file's order, with its own values as they are.
    std::vector<EntryCells> entries;
    std::vector<GridCell> sorted = cells;
    std::stable_sort(sorted.begin(), sorted.end(), [](const GridCell& a, const GridCell& b) { return a.entry < b.entry; });
    const SheetPage& page = Current();
    const MemoText text(CurrentMemo);
    for (const GridCell& cell : sorted) {
        if (entries.empty() || entries.back().entry != cell.entry) {
            const QString line = text.Line(HeaderCount + cell.entry);
            EntryCells entry;
            entry.entry = cell.entry;
            entry.name = std::u16string(View(FieldOfLine(line, 1, page.Settings().nameSkip)));
            for (const int field : page.FieldNumbers())
                entry.values.emplace_back(View(FieldOfLine(line, field, 0)));
            entries.push_back(std::move(entry));
        }
        entries.back().changes.emplace_back(cell.column, std::u16string());
    }
    return entries;
}

void TForm1::EditCells(const GridCells& cells, const QString& value)
{
    if (current_ < 0 || cells.empty())
        return;
    std::vector<EntryCells> entries = CellsOf(cells);
    for (EntryCells& entry : entries) {
        for (auto& change : entry.changes)
            change.second = std::u16string(View(value));
    }
    PutCells(ChangeCells(Current().Settings().prefix, entries));
}

void TForm1::ScaleCells()
{
    if (current_ < 0 || !grid_)
        return;
    const std::optional<QString> factor = dialogs_.AskText(Messages::ScaleTitle(), Messages::ScaleLabel(), factor_);
    // What is selected now: a load while the box was open took the selection.
    const GridCells cells = grid_ ? grid_->SelectedCells() : GridCells{};
    if (!factor || cells.empty())
        return;
    const std::optional<std::string> bytes = Bytes(*factor);
    if (!bytes || !IsFactor(*bytes)) {
        dialogs_.Inform(Messages::NoFactor(*factor));
        return;
    }
    factor_ = *factor;
    std::vector<bool> codes;
    for (const Column& column : Current().Settings().columns)
        codes.push_back(column.code);
    PutCells(::ScaleCells(Current().Settings().prefix, CellsOf(cells), *bytes, codes));
}

void TForm1::PutCells(const CellLines& lines)
{
    const Sheet& sheet = Current().Settings();
    if (lines.fault != CellFault::None) {
        const QString name = FieldOfLine(MemoText(CurrentMemo).Line(HeaderCount + lines.entry), 1, sheet.nameSkip);
        const char* caption = lines.fault == CellFault::Name ? "" : sheet.columns[static_cast<size_t>(lines.column)].caption;
        dialogs_.Inform(Messages::CellRefused(lines, HeaderCount + lines.entry, name, caption));
        return;
    }
    // One step of the undo history, each line as Modify writes it.
    std::vector<std::pair<int, std::string>> put;
    for (const auto& [entry, line] : lines.lines)
        put.emplace_back(HeaderCount + entry, line);
    MemoText text(CurrentMemo);
    text.PutAll(put);
    SetModified(true);
    // The picked entry's fields show its line, but for values typed there.
    const int picked = SelectedEntry();
    for (const auto& [entry, line] : lines.lines) {
        if (entry == picked)
            Current().RefreshLine(text.Line(HeaderCount + entry));
    }
}
