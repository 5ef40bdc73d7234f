#include "main.h"

#include "about.h"
#include "catalogue.h"
#include "datafile.h"
#include "fonts.h"
#include "memotext.h"
#include "records.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QTextBlock>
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

// A label beside a 21-pixel control whose top is y: centred on it.
QLabel* Caption(QWidget* parent, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->move(x, y + (FieldHeight - LabelHeight) / 2);
    label->resize(label->sizeHint().width(), LabelHeight);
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

// Values are written as bytes: a character none stands for would become '?'.
int FirstWideValue(const std::vector<QLineEdit*>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString text = fields[i]->text();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            return static_cast<int>(i);
    }
    return -1;
}

QString ValueFaultText(ValueFault fault, const char* caption)
{
    const QString name = QString("\"%1\"").arg(QString::fromLatin1(caption));
    if (fault == ValueFault::Separator)
        return name + " holds a space, a tab or a line break. A value must be one word, so nothing was changed.";
    return name + " is empty while a later value is not. Fill it in, or empty the values"
                  " after it; nothing was changed.";
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programDir, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), programDir_(programDir)
{
    BuildWindow();
    PageControl1Change();
}

bool TForm1::Guard(const std::function<void()>& handler)
{
    // No exception may cross Qt's signals: show it and let the loop go on.
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        dialogs_.Error(ErrorText(QString::fromStdString(e.what())));
        return false;
    }
}

template <class Handler>
void TForm1::Connect(QObject* sender, auto signal, Handler handler)
{
    using Sender = typename QtPrivate::FunctionPointer<decltype(signal)>::Object;
    connect(static_cast<Sender*>(sender), signal, this, [this, handler] { Guard(handler); });
}

void TForm1::BuildWindow()
{
    setObjectName("Form1");
    setWindowTitle("Plovik v2.2");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(682, 513);
    setFont(DesignFont({"MS Sans Serif", "Liberation Sans", "Arial"}, 11, QFontDatabase::GeneralFont));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 681, 425);
    for (int i = 0; i < SheetCount; ++i)
        BuildPage(i);
    {
        QScopedValueRollback edit(programEdit_, true);
        Memo1->setPlainText("handling.cfg");
    }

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
    Button6->setEnabled(false);

    Label32 = new QLabel("Plovik", this);
    Label32->setObjectName("Label32");
    Label32->setFont(DesignFont({"Verdana", "DejaVu Sans"}, 16, QFontDatabase::GeneralFont));
    Label32->setGeometry(280, 460, 117, 18);

    SetFocusOrder();
    Connect(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
}

void TForm1::BuildPage(int index)
{
    const Sheet& sheet = SheetSettings(index);
    const PagePlan& plan = sheet.plan;
    Page& page = pages_[static_cast<size_t>(index)];

    page.tab = new QWidget;
    page.tab->setObjectName(sheet.page);
    TabSheets[static_cast<size_t>(index)] = page.tab;

    page.memo = new QPlainTextEdit(page.tab);
    page.memo->setObjectName(sheet.memo);
    page.memo->setGeometry(0, 0, 673, 161);
    page.memo->setFont(DesignFont({"Fixedsys", "Liberation Mono"}, 11, QFontDatabase::FixedFont));
    page.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    page.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SettleSize(page.memo);
    this->*Memos[index] = page.memo;

    SunkenFrame(page.tab, {8, 176, 657, plan.frameHeight});
    Caption(page.tab, sheet.comboCaption, plan.captionX, plan.captionY);
    page.combo = new QComboBox(page.tab);
    page.combo->setObjectName(sheet.combo);
    page.combo->setEditable(false);
    // A plain list of names: a table may hold a million entries.
    page.combo->setModel(new QStringListModel(page.combo));
    page.combo->setGeometry(plan.comboX, plan.comboY, plan.comboWidth, FieldHeight);
    this->*Combos[index] = page.combo;

    for (const Column& column : sheet.columns) {
        const int y = plan.rowY + RowStep * (column.row - 1);
        const int labelX = column.labelX ? column.labelX : plan.labelX[column.col - 1];
        Caption(page.tab, column.caption, labelX, y);
        auto* field = new QLineEdit(page.tab);
        field->setObjectName(column.control);
        field->setGeometry(plan.fieldX[column.col - 1], y, column.width, FieldHeight);
        page.fields.push_back(field);
    }

    PageControl1->addTab(page.tab, sheet.tab);

    QPlainTextEdit* memo = page.memo;
    Connect(memo, &QPlainTextEdit::textChanged, [this, memo] { TextTyped(memo); });
    connect(memo->document(), &QTextDocument::contentsChange, this, [this, memo](int position, int, int added) {
        Guard([&] { EntriesTyped(memo, position, added); });
    });
    Connect(page.combo, &QComboBox::activated, [this, index] { (this->*EntryHandlers[index])(); });
}

void TForm1::SetFocusOrder()
{
    std::vector<QWidget*> chain;
    for (const ButtonPlace& place : Buttons)
        chain.push_back(this->*place.member);
    chain.push_back(PageControl1);
    for (int i = 0; i < SheetCount; ++i) {
        const Page& page = pages_[static_cast<size_t>(i)];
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
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (!Guard([&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// ---- sheets --------------------------------------------------------------

void TForm1::PageControl1Change()
{
    const bool canPaste = Button6->isEnabled();
    Button6->setEnabled(false);
    if (Modified && dialogs_.Ask("Save changes ?")) {
        try {
            Button2Click();
        } catch (...) {
            // The change ends here. Back on the sheet that could not be saved,
            // its changes stay in view, editable and guarded.
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentIndex(current_);
            Button6->setEnabled(canPaste);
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
    CurrentMemo = pages_[static_cast<size_t>(page)].memo;
    CurrentCombo = pages_[static_cast<size_t>(page)].combo;
    Modified = false;
    MemoLoad(CurrentMemo, CurrentCombo, sheet.nameSkip);
}

void TForm1::MemoLoad(QPlainTextEdit* memo, QComboBox* combo, int nameSkip)
{
    MemoText text(memo);
    FilePath.clear();
    {
        QScopedValueRollback edit(programEdit_, true);
        text.Clear();
        combo->clear();
        HeaderCount = 0;
        EntryEnd = 0;
        FilePath = LoadSheet(text, programDir_, FileName).value_or(QString());
    }
    if (FilePath.isEmpty())
        dialogs_.Inform(Chars(FileName) + " does not exist");

    const EntryBlock block = ScanEntries(text, CommentChar);
    if (block.Incorrect)
        dialogs_.Inform("Incorrect file");
    HeaderCount = block.HeaderCount;
    EntryEnd = block.EntryEnd;
    FillList(text, combo, nameSkip);
}

void TForm1::FillList(const SheetText& text, QComboBox* combo, int nameSkip)
{
    QStringList names;
    names.reserve(EntryEnd - HeaderCount);
    for (const std::string& name : ListNames(text, {HeaderCount, EntryEnd}, nameSkip))
        names.append(Chars(name));
    static_cast<QStringListModel*>(combo->model())->setStringList(names);
    combo->setCurrentIndex(-1);
    scannedBlocks_ = combo == CurrentCombo ? CurrentMemo->document()->blockCount() : -1;
}

void TForm1::Button2Click()
{
    if (!CurrentMemo)
        return;
    if (FilePath.isEmpty()) {
        // Saving the empty view would wipe a file that appeared meanwhile.
        dialogs_.Inform(Chars(FileName) + " was not loaded, so Save wrote nothing");
        return;
    }
    if (!SaveSheet(MemoText(CurrentMemo), FilePath)) {
        dialogs_.Inform(Chars(FileName) + " does not exist");
        return;
    }
    Modified = false;
}

int TForm1::SelectedEntry() const
{
    // The current line numbers fit only the current sheet's list; a failed
    // save during a sheet change goes back to that sheet's page.
    if (current_ < 0 || PageControl1->currentIndex() != current_)
        return -1;
    const int k = CurrentCombo->currentIndex();
    return k < EntryEnd - HeaderCount ? k : -1;
}

void TForm1::ShowEntry(int page)
{
    const int k = SelectedEntry();
    if (page != current_ || k < 0)
        return;
    // The entry's line is fetched once, not once a field.
    const std::string line = MemoText(CurrentMemo).Get(HeaderCount + k);
    const Sheet& sheet = SheetSettings(page);
    const std::vector<QLineEdit*>& fields = pages_[static_cast<size_t>(page)].fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(Chars(LineField(line, sheet.columns[i].field, 0)));
}

void TForm1::TextTyped(QPlainTextEdit* memo)
{
    if (!programEdit_ && memo == CurrentMemo)
        Modified = true;
}

void TForm1::EntriesTyped(QPlainTextEdit* memo, int position, int added)
{
    // The list must keep naming the line each entry index writes to.
    if (programEdit_ || memo != CurrentMemo)
        return;
    const QTextDocument* doc = memo->document();
    if (doc->blockCount() != scannedBlocks_) {
        Rescan(); // lines typed in or out move the entries
        return;
    }
    const MemoText text(memo);
    const int nameSkip = SheetSettings(current_).nameSkip;
    auto* names = static_cast<QStringListModel*>(CurrentCombo->model());
    const int first = doc->findBlock(position).blockNumber();
    const int last = doc->findBlock(position + added).blockNumber();
    for (int i = first; i <= last && i < text.Count(); ++i) {
        const std::string line = text.Get(i);
        const bool wasEntry = i >= HeaderCount && i < EntryEnd;
        const bool isEntry = !line.empty() && line[0] != CommentChar;
        if (i <= EntryEnd && wasEntry != isEntry) {
            Rescan(); // the header or the entry block changed its extent
            return;
        }
        if (!wasEntry)
            continue;
        const QString name = Chars(LineField(line, 1, nameSkip));
        const QModelIndex row = names->index(i - HeaderCount);
        if (names->data(row).toString() == name)
            continue;
        names->setData(row, name);
        if (CurrentCombo->currentIndex() == row.row())
            CurrentCombo->setCurrentIndex(-1); // the fields no longer belong to the name shown
    }
}

void TForm1::Rescan()
{
    const MemoText text(CurrentMemo);
    const EntryBlock block = ScanEntries(text, CommentChar);
    HeaderCount = block.HeaderCount;
    EntryEnd = block.EntryEnd;
    FillList(text, CurrentCombo, SheetSettings(current_).nameSkip);
}

// ---- entries ---------------------------------------------------------------

bool TForm1::WriteEntry(const std::string& name)
{
    const int k = SelectedEntry();
    if (k < 0)
        return false;
    const Sheet& sheet = SheetSettings(current_);
    const std::vector<QLineEdit*>& fields = pages_[static_cast<size_t>(current_)].fields;
    std::vector<std::string> values;
    for (const QLineEdit* field : fields)
        values.push_back(Bytes(field->text()));

    if (const int wide = FirstWideValue(fields); wide >= 0) {
        const QString caption = QString::fromLatin1(sheet.columns[static_cast<size_t>(wide)].caption);
        dialogs_.Inform(QString("\"%1\" holds a character that cannot be written into the table,"
                                " so nothing was changed.").arg(caption));
        return false;
    }
    const ValueCheck check = CheckValues(values);
    if (check.fault != ValueFault::None) {
        dialogs_.Inform(ValueFaultText(check.fault, sheet.columns[static_cast<size_t>(check.index)].caption));
        return false;
    }
    MemoText text(CurrentMemo);
    {
        QScopedValueRollback edit(programEdit_, true);
        PutEntry(text, HeaderCount, k, ComposeLine(sheet.prefix, name, values));
    }
    Modified = true;
    return true;
}

void TForm1::Button1Click()
{
    if (SelectedEntry() >= 0)
        WriteEntry(Bytes(CurrentCombo->currentText()));
}

void TForm1::Button5Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    CopyBuffer = MemoText(CurrentMemo).Get(HeaderCount + k);
    Button6->setEnabled(true);
}

void TForm1::Button6Click()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    PasteName = Bytes(CurrentCombo->currentText());
    MemoText text(CurrentMemo);
    const std::string ownLine = text.Get(HeaderCount + k);
    const std::vector<QLineEdit*>& fields = pages_[static_cast<size_t>(current_)].fields;
    QStringList shown;
    for (const QLineEdit* field : fields)
        shown.append(field->text());

    {
        QScopedValueRollback edit(programEdit_, true);
        PutEntry(text, HeaderCount, k, CopyBuffer);
    }
    ShowEntry(current_);
    if (WriteEntry(PasteName))
        return;
    // Refused: the target keeps its own line and the fields what they showed.
    QScopedValueRollback edit(programEdit_, true);
    PutEntry(text, HeaderCount, k, ownLine);
    for (qsizetype i = 0; i < shown.size(); ++i)
        fields[static_cast<size_t>(i)]->setText(shown[i]);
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
    if (Modified)
        canClose = dialogs_.Ask("Exit without saving ?");
}
