#include "main.h"

#include "about.h"
#include "catalogue.h"
#include "datafile.h"
#include "entries.h"
#include "entrymodel.h"
#include "fileerror.h"
#include "fonts.h"
#include "inplace.h"
#include "marks.h"
#include "progress.h"
#include "tablelayout.h"
#include "memotext.h"
#include "records.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>

#include <algorithm>

namespace {

QFrame* SunkenFrame(QWidget* parent, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setGeometry(place);
    return frame;
}

// A label beside a 21-pixel control whose top is y, centred on it, reaching
// to 3 pixels before the control at x = end. A caption too wide for that
// room is narrowed rather than cut.
QLabel* Caption(QWidget* parent, const char* text, int x, int y, int end)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    const QSize room(end - 3 - x, LabelHeight);
    label->setFont(FittingFont(parent->font(), label->text(), room));
    label->setGeometry(QRect(QPoint(x, y + (FieldHeight - LabelHeight) / 2), room));
    return label;
}

// A text view lays out every block again whenever its width changes, the
// first time included. Settle its size while it is still empty, so that a
// large table is never laid out whole when the page is first shown.
void SettleSize(QPlainTextEdit* memo)
{
    memo->ensurePolished();
    for (QWidget* widget : {static_cast<QWidget*>(memo), memo->viewport()}) {
        if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        QResizeEvent event(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &event);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

struct ButtonPlace {
    QPushButton* TForm1::*member;
    const char* name;
    const char* text;
    int x, y;
    void (TForm1::*click)();
};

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

QString ValueFaultText(ValueFault fault, const char* caption)
{
    const QString name = QString("\"%1\"").arg(QString::fromLatin1(caption));
    if (fault == ValueFault::Separator)
        return name + " holds a space, a tab or a line break. A value must be one word, so nothing was changed.";
    return name + " is empty while a later value is not. Fill it in, or empty the values"
                  " after it; nothing was changed.";
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programDir, int progressDelay, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      programDir_(programDir),
      backupFolder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
      progressDelay_(progressDelay)
{
    BuildWindow();
    PageControl1Change();
}

TForm1::~TForm1() = default;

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

void TForm1::BuildWindow()
{
    setObjectName("Form1");
    setWindowTitle("Plovik v2.2[*]");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(682, 513);
    setFont(DesignFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"}, 11,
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
    PageOf(0).entries->Scan();

    Bevel2 = SunkenFrame(this, {8, 432, 265, 73});
    Bevel2->setObjectName("Bevel2");
    Bevel3 = SunkenFrame(this, {408, 432, 265, 73});
    Bevel3->setObjectName("Bevel3");
    for (const ButtonPlace& place : Buttons) {
        auto* button = new QPushButton(place.text, this);
        button->setObjectName(place.name);
        button->setGeometry(place.x, place.y, 121, 25);
        this->*place.member = button;
        Connect(button, &QPushButton::clicked, [this, click = place.click] { (this->*click)(); });
    }

    Label32 = new QLabel("Plovik", this);
    Label32->setObjectName("Label32");
    Label32->setFont(DesignFont({"Verdana", "Tahoma", "DejaVu Sans"}, 16, QFontDatabase::GeneralFont));
    Label32->setGeometry(280, 460, 117, 18);

    SetFocusOrder();
    UpdateCommands();
    Connect(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
    Connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { NoticeOutsideChange(false); });
    // Wherever the focus is in the window.
    const struct {
        QKeySequence keys;
        void (TForm1::*run)();
    } shortcuts[] = {
        {QKeySequence::Save, &TForm1::Button2Click},
        {QKeySequence::Find, &TForm1::Find},
    };
    for (const auto& shortcut : shortcuts) {
        auto* keys = new QShortcut(shortcut.keys, this);
        keys->setContext(Qt::WindowShortcut);
        Connect(keys, &QShortcut::activated, [this, run = shortcut.run] { (this->*run)(); });
    }
    for (const bool backward : {false, true}) {
        auto* keys = new QShortcut(QKeySequence(backward ? Qt::SHIFT | Qt::Key_F3 : Qt::Key_F3), this);
        keys->setContext(Qt::WindowShortcut);
        Connect(keys, &QShortcut::activated, [this, backward] { FindNext(backward); });
    }
}

void TForm1::BuildPage(int index)
{
    const Sheet& sheet = SheetSettings(index);
    const PagePlan& plan = sheet.plan;
    Page& page = PageOf(index);

    page.tab = new QWidget;
    page.tab->setObjectName(sheet.page);
    TabSheets[static_cast<size_t>(index)] = page.tab;
    PageControl1->addTab(page.tab, sheet.tab);

    page.memo = new QPlainTextEdit(page.tab);
    auto* doc = new QTextDocument(page.memo);
    doc->setDocumentLayout(new TableLayout(doc));
    page.memo->setDocument(doc);
    page.memo->setObjectName(sheet.memo);
    page.memo->setGeometry(0, 0, 673, 161);
    page.memo->setFont(DesignFont({"Fixedsys", "Courier New", "Liberation Mono"}, 11, QFontDatabase::FixedFont));
    page.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    page.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the entry list; a tab still gets in by pasting.
    page.memo->setTabChangesFocus(true);
    SettleSize(page.memo);
    this->*Memos[index] = page.memo;

    SunkenFrame(page.tab, {8, 176, 657, plan.frameHeight});
    QLabel* comboCaption = Caption(page.tab, sheet.comboCaption, plan.captionX, plan.captionY, plan.comboX);
    page.combo = new QComboBox(page.tab);
    comboCaption->setBuddy(page.combo);
    page.combo->setObjectName(sheet.combo);
    page.combo->setEditable(false);
    // A table may hold a million entries: never measure them all.
    page.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* list = qobject_cast<QListView*>(page.combo->view()))
        list->setUniformItemSizes(true);
    page.combo->setGeometry(plan.comboX, plan.comboY, plan.comboWidth, FieldHeight);
    page.memo->setAccessibleName(QString::fromLatin1(sheet.tab) + " table text");
    page.combo->setAccessibleName(QString::fromLatin1(sheet.tab) + " entries");
    page.entries = std::make_unique<EntryList>(page.memo, page.combo, sheet.comment, sheet.nameSkip);
    this->*Combos[index] = page.combo;

    for (const Column& column : sheet.columns) {
        const int y = plan.rowY + RowStep * (column.row - 1);
        const int fieldX = plan.fieldX[column.col - 1];
        QLabel* label = Caption(page.tab, column.caption, column.labelX ? column.labelX : plan.labelX[column.col - 1],
                                y, fieldX);
        auto* field = new QLineEdit(page.tab);
        field->setObjectName(column.control);
        field->setGeometry(fieldX, y, column.width, FieldHeight);
        // A screen reader says "Mass", and the number is the one the
        // tables' own comment lines count by.
        label->setBuddy(field);
        field->setAccessibleName(label->text());
        field->setToolTip(QString("field %1").arg(column.field));
        connect(field, &QLineEdit::textChanged, this, [field] { ShowMark(field); });
        page.fields.push_back(field);
    }

    QPlainTextEdit* memo = page.memo;
    Connect(memo, &QPlainTextEdit::textChanged, [this, memo] {
        if (!loading_ && memo == CurrentMemo)
            SetModified(true);
    });
    connect(memo->document(), &QTextDocument::contentsChange, this, [this, index](int position, int removed, int added) {
        Guard([&] { TextChanged(index, position, removed, added); });
    });
    connect(page.combo, &QComboBox::activated, this, [this, index](int row) { Guard([&] { PickEntry(index, row); }); });
}

void TForm1::SetFocusOrder()
{
    std::vector<QWidget*> chain;
    for (const ButtonPlace& place : Buttons)
        chain.push_back(this->*place.member);
    chain.push_back(PageControl1);
    for (int i = 0; i < SheetCount; ++i) {
        const Page& page = PageOf(i);
        chain.push_back(page.memo);
        chain.push_back(page.combo);
        for (const char* name : SheetSettings(i).focus)
            chain.push_back(page.tab->findChild<QLineEdit*>(name));
    }
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

const std::vector<QLineEdit*>& TForm1::ValueFields(int page) const
{
    SheetSettings(page); // checks the page
    return pages_[static_cast<size_t>(page)].fields;
}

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
    if (Modified && dialogs_.Ask("Save changes ?", Dialogs::Preset::Yes)) {
        // A save that fails or is declined ends the change here. Back on
        // the sheet that was not saved, its changes stay in view, editable
        // and guarded.
        const auto stay = [&] {
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentIndex(current_);
            canPaste_ = couldPaste;
            UpdateCommands();
        };
        try {
            // Not saved, however it came: the change stays with its sheet.
            if (Save() != SaveResult::Saved) {
                stay();
                return;
            }
        } catch (...) {
            stay();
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
    CurrentMemo = PageOf(page).memo;
    CurrentCombo = PageOf(page).combo;
    SetModified(false);
    MemoLoad(CurrentMemo, CurrentCombo, sheet.nameSkip);
}

void TForm1::MemoLoad(QPlainTextEdit* memo, QComboBox* combo, [[maybe_unused]] int nameSkip)
{
    // Each page's list knows its own name skip.
    EntryList& entries = *PageOf(PageControl1->indexOf(memo->parentWidget())).entries;
    MemoText text(memo);
    Table.reset();
    {
        QScopedValueRollback loading(loading_, true);
        text.Clear();
        entries.Scan();
        HeaderCount = 0;
        EntryEnd = 0;
        UpdateCommands();
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(this, "Loading " + Chars(FileName) + "…", progressDelay_);
        Table = LoadSheet(text, programDir_, FileName, progress.Reporter());
    }
    if (!Table)
        dialogs_.Inform(Chars(FileName) + " does not exist");
    else
        for (const QString& backup : BackupsOf(backupFolder_, Table->path))
            dialogs_.Inform("A save of " + QDir::toNativeSeparators(Table->path) + " did not finish. A copy of the"
                            " bytes it held before is in " + QDir::toNativeSeparators(backup) + ".");

    entries.Scan();
    if (entries.Block().Incorrect)
        dialogs_.Inform("Incorrect file");
    if (combo == CurrentCombo) {
        SyncBlock();
        noticed_.clear();
        Watch();
    }
}

void TForm1::Watch()
{
    // A replacing save puts a new file under the name: watch the name anew.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (Table)
        watcher_.addPath(Table->path);
}

void TForm1::NoticeOutsideChange(bool trustStamp)
{
    if (!Table || loading_ || noticing_ || current_ < 0)
        return;
    const QScopedValueRollback asking(noticing_, true);
    Watch(); // a rename over the table drops it from the watch
    std::optional<TableFile> now;
    try {
        now = ChangeOnDisk(*Table, trustStamp);
    } catch (const FileError&) {
        return; // not readable now: Save will say why, if it comes to that
    }
    if (!now || now->hash == noticed_)
        return; // asked once for each change
    noticed_ = now->hash;
    QString question = Chars(FileName) + " was changed by another program. Load it again ?";
    if (Modified)
        question += "\r\nThe changes made here since it was last saved will be lost.";
    if (!dialogs_.Ask(question, Modified ? Dialogs::Preset::No : Dialogs::Preset::Yes))
        return;
    // As a sheet change loads it.
    canPaste_ = false;
    SetModified(false);
    MemoLoad(CurrentMemo, CurrentCombo, SheetSettings(current_).nameSkip);
}

void TForm1::SyncBlock()
{
    const EntryBlock block = PageOf(current_).entries->Block();
    HeaderCount = block.HeaderCount;
    EntryEnd = block.EntryEnd;
    UpdateCommands();
}

void TForm1::Button2Click()
{
    Save();
}

SaveOptions TForm1::SaveOptionsNow()
{
    SaveOptions options;
    options.backupFolder = backupFolder_;
    // Another program's work is not lost by a Return: No is the preset.
    options.overwriteChanged = [this] {
        return dialogs_.Ask(Chars(FileName) + " was changed by another program since it was loaded. Save over it ?",
                            Dialogs::Preset::No);
    };
    return options;
}

std::optional<SaveResult> TForm1::Save()
{
    if (!CurrentMemo)
        return std::nullopt;
    if (!Table) {
        // Saving the empty view would wipe a file that appeared meanwhile.
        dialogs_.Inform(Chars(FileName) + " was not loaded, so Save wrote nothing");
        return std::nullopt;
    }
    SaveResult result = SaveResult::Saved;
    {
        const QScopedValueRollback busy(busy_, true);
        ProgressBox progress(this, "Saving " + Chars(FileName) + "…", progressDelay_);
        SaveOptions options = SaveOptionsNow();
        options.report = progress.Reporter();
        result = SaveSheet(MemoText(CurrentMemo), *Table, options);
    }
    if (result == SaveResult::Gone)
        dialogs_.Inform(Chars(FileName) + " does not exist");
    if (result == SaveResult::Saved) {
        SetModified(false);
        noticed_.clear();
        Watch();
    }
    return result;
}

int TForm1::SelectedEntry() const
{
    // The current line numbers fit only the current sheet's list; a failed
    // save during a sheet change goes back to that sheet's page.
    if (current_ < 0 || PageControl1->currentIndex() != current_)
        return -1;
    return pages_[static_cast<size_t>(current_)].entries->Picked();
}

void TForm1::PickEntry(int page, int row)
{
    if (page != current_)
        return;
    PageOf(page).entries->Pick(row);
    PageOf(page).entries->ScrollToPick();
    UpdateCommands();
    (this->*EntryHandlers[page])();
}

void TForm1::ShowEntry(int page)
{
    const int k = SelectedEntry();
    if (page != current_ || k < 0)
        return;
    // The line's own characters, fetched once: a field may show one that
    // no byte stands for, and only the commands that write refuse it.
    const QString line = MemoText(CurrentMemo).Line(HeaderCount + k);
    const Sheet& sheet = SheetSettings(page);
    const std::vector<QLineEdit*>& fields = PageOf(page).fields;
    for (size_t i = 0; i < fields.size(); ++i)
        Fill(fields[i], FieldOfLine(line, sheet.columns[i].field, 0));
}

void TForm1::TextChanged(int page, int position, int removed, int added)
{
    // A load scans its text whole afterwards.
    if (loading_)
        return;
    PageOf(page).entries->Follow(position, removed, added);
    if (page == current_)
        SyncBlock();
}

// ---- entries ---------------------------------------------------------------

// The picked entry's listed name as bytes, or a message naming its line.
bool TForm1::NameBytes(int k, const char* what, std::string& name)
{
    const QString shown = CurrentCombo->currentText();
    qsizetype bad = 0;
    if (const std::optional<std::string> bytes = Bytes(shown, &bad)) {
        name = *bytes;
        return true;
    }
    dialogs_.Inform(UnwritableText(HeaderCount + k, shown, bad) + ", so nothing was " + what + ".");
    return false;
}

void TForm1::Button1Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    const Sheet& sheet = SheetSettings(current_);
    const std::vector<QLineEdit*>& fields = PageOf(current_).fields;
    std::vector<std::string> values;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::optional<std::string> value = Bytes(fields[i]->text());
        if (!value) {
            dialogs_.Inform(QString("\"%1\" holds a character that cannot be written into the table,"
                                    " so nothing was changed.").arg(QString::fromLatin1(sheet.columns[i].caption)));
            return;
        }
        values.push_back(std::move(*value));
    }
    const ValueCheck check = CheckValues(values);
    if (check.fault != ValueFault::None) {
        dialogs_.Inform(ValueFaultText(check.fault, sheet.columns[static_cast<size_t>(check.index)].caption));
        return;
    }
    std::string name;
    if (!NameBytes(k, "changed", name))
        return;
    MemoText text(CurrentMemo);
    PutEntry(text, HeaderCount, k, ComposeLine(sheet.prefix, name, values));
    for (QLineEdit* field : fields)
        Applied(field);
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
        dialogs_.Inform(QString::fromStdString(e.what()) + ", so nothing was copied.");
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
    // Checked before the text changes: the copied line is bytes already.
    if (!NameBytes(k, "pasted", PasteName))
        return;
    // The target keeps its own name and takes the copied values, composed
    // as Modify writes them; the fields then show those values.
    const Sheet& sheet = SheetSettings(current_);
    std::vector<std::string> values;
    for (const Column& column : sheet.columns)
        values.push_back(LineField(CopyBuffer, column.field, 0));
    MemoText text(CurrentMemo);
    PutEntry(text, HeaderCount, k, ComposeLine(sheet.prefix, PasteName, values));
    ShowEntry(current_);
    SetModified(true);
}

// ---- finding -----------------------------------------------------------------

void TForm1::Find()
{
    const std::optional<QString> text = dialogs_.AskText("Find", "Find in the text:", findText_);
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
    // In the text on show, from the cursor on, round past the end.
    QPlainTextEdit* memo = PageOf(PageControl1->currentIndex()).memo;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = memo->document()->find(findText_, memo->textCursor(), flags);
    if (found.isNull()) {
        QTextCursor end(memo->document());
        end.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = memo->document()->find(findText_, end, flags);
    }
    if (found.isNull()) {
        dialogs_.Inform(QString("\"%1\" is not in %2.")
                            .arg(findText_, QString::fromLatin1(SheetSettings(PageControl1->currentIndex()).file)));
        return;
    }
    memo->setTextCursor(found);
    memo->setFocus();
}

void TForm1::Button3Click()
{
    close();
}

void TForm1::Button4Click()
{
    dialogs_.Inform(QString("Plovik by %1\r\n%2").arg(QString::fromUtf8(AboutAuthor), QString::fromUtf8(AboutEmail)));
}

void TForm1::FormCloseQuery(bool& canClose)
{
    // Values typed and not yet applied would be lost as well.
    bool unapplied = false;
    for (const Page& page : pages_)
        unapplied = unapplied || std::any_of(page.fields.begin(), page.fields.end(), Unapplied);
    if (Modified || unapplied)
        canClose = dialogs_.Ask("Exit without saving ?", Dialogs::Preset::Yes);
}
