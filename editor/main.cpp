#include "main.h"

#include "editor/grid/gridbutton.h"
#include "editor/grid/gridcontroller.h"
#include "editor/sheet/documents.h"
#include "editor/sheet/entryindex.h"
#include "editor/sheet/entrylist.h"
#include "editor/sheet/finder.h"
#include "editor/sheet/sheetdocument.h"
#include "editor/sheet/sheetpage.h"
#include "editor/window/fixedsurface.h"
#include "editor/window/fonts.h"
#include "editor/window/messages.h"
#include "editor/window/placement.h"
#include "sheets/catalogue.h"
#include "sheets/pagelayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

struct ButtonPlace {
    QPushButton* TForm1::*member;
    const char *name, *text;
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
constexpr void (TForm1::*EntryHandlers[])() = {&TForm1::cbCarChange, &TForm1::cbPedChange, &TForm1::cbWepChange,
                                               &TForm1::cbFitChange};

} // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programDir, int progressDelay, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      documents_(std::make_unique<Documents>(dialogs, programDir, this, progressDelay)),
      guard_(dialogs, [this] { return documents_->Busy(); }),
      commands_(dialogs, this),
      undo_([this] { return current_ >= 0 ? Current().Memo() : nullptr; })
{
    gridController_ = std::make_unique<GridController>(
        *documents_, dialogs, undo_, this,
        [this](QWidget* owner, const std::function<void()>& handler) { Guard(owner, handler); },
        [this] { return SelectedEntry(); }, [this] { return current_ >= 0 && Current().Unapplied(); });
    BuildWindow();
    finder_ = std::make_unique<Finder>(dialogs, this, *PageControl1);
    PageControl1Change();
}

TForm1::~TForm1()
{
    // The grid first, then the views, and the documents they show last.
    gridController_.reset();
    delete PageControl1;
}

const SheetDocument& TForm1::Document() const
{
    return *documents_->Current();
}

bool TForm1::Guard(QWidget* owner, const std::function<void()>& handler)
{
    return guard_.Run(owner, handler);
}

template <class Sender, class Signal>
void TForm1::Connect(Sender* sender, Signal signal, std::function<void()> handler)
{
    connect(sender, signal, this, [this, handler] { Guard(handler); });
}

void TForm1::BuildWindow()
{
    setObjectName("Form1");
    setWindowTitle(Messages::WindowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The fixed layout's size, or as large as a small screen lets it be.
    surface_ = new FixedSurface(*this, {682, 513});
    QWidget* client = surface_->Surface();
    // The window's face is the program's: the boxes, the grid, menus and
    // tooltips take it too, the system's own boxes included (under Wine
    // theirs is a serif). This window was made before: it is told itself.
    QApplication::setFont(WindowFont());
    setFont(WindowFont());

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 681, 425);
    for (int i = 0; i < SheetCount; ++i)
        BuildPage(i);
    documents_->At(0).Fill("handling.cfg");

    Bevel2 = SunkenFrame(client, "Bevel2", {8, 432, 265, 73});
    Bevel3 = SunkenFrame(client, "Bevel3", {408, 432, 265, 73});
    BuildButtons(client);
    Label32 = new QLabel("Plovik", client);
    Label32->setObjectName("Label32");
    Label32->setFont(LayoutFont({"Verdana", "Tahoma", "DejaVu Sans"}, 16, QFontDatabase::GeneralFont));
    Label32->setGeometry(280, 460, 117, 18);

    Connect(AddGridButton(*PageControl1), &QToolButton::clicked, [this] { OpenGrid(); });
    SetFocusOrder();
    UpdateCommands();
    Connect(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
    Connect(documents_.get(), &Documents::ChangedOnDisk, [this] { documents_->Current()->LookAgain(false); });
    for (const auto signal : {&Documents::Taken, &Documents::Saved, &Documents::BlockChanged})
        connect(documents_.get(), signal, this, &TForm1::Mirror);
    connect(documents_.get(), &Documents::ModifiedChanged, this, &TForm1::Mirror);
    // A table loaded, or loaded again, has nothing to paste on yet.
    connect(documents_.get(), &Documents::Loaded, this, [this] {
        canPaste_ = false;
        Mirror();
        ShowWhere();
    });
    connect(gridController_.get(), &GridController::EntryPicked, this,
            [this](int entry) { Guard([&] { PickEntry(current_, entry); }); });
    connect(gridController_.get(), &GridController::EntriesWritten, this, &TForm1::RefreshPick);
    BuildShortcuts();
}

void TForm1::BuildButtons(QWidget* client)
{
    for (const ButtonPlace& place : Buttons) {
        auto* button = new QPushButton(place.text, client);
        button->setObjectName(place.name);
        button->setGeometry(place.x, place.y, 121, 25);
        this->*place.member = button;
        Connect(button, &QPushButton::clicked, [this, click = place.click] { (this->*click)(); });
    }
}

void TForm1::BuildShortcuts()
{
    // Wherever the focus is in the window. Undo and redo reach the text
    // past a button or a list; a text box takes its own keys first.
    const struct {
        QList<QKeySequence> keys;
        std::function<void()> run;
    } shortcuts[] = {
        {{QKeySequence::Save}, [this] { Button2Click(); }},
        {{QKeySequence::Find}, [this] { finder_->Find(); }},
        {{QKeySequence(Qt::CTRL | Qt::Key_T)}, [this] { OpenGrid(); }},
        {{QKeySequence(Qt::Key_F3)}, [this] { finder_->FindNext(false); }},
        {{QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { finder_->FindNext(true); }},
        {QKeySequence::keyBindings(QKeySequence::Undo), [this] { undo_.Step(false, QApplication::focusWidget()); }},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         [this] { undo_.Step(true, QApplication::focusWidget()); }},
    };
    for (const auto& shortcut : shortcuts) {
        auto* keys = new QShortcut(this); // of the window: Qt::WindowShortcut
        keys->setKeys(shortcut.keys);
        Connect(keys, &QShortcut::activated, shortcut.run);
    }
}

void TForm1::BuildPage(int index)
{
    auto* page = new SheetPage(documents_->At(index), PageLayoutOf(index), PageControl1);
    pages_[static_cast<size_t>(index)] = page;
    TabSheets[static_cast<size_t>(index)] = page;
    PageControl1->addTab(page, page->SheetSettings().tab);
    this->*Memos[index] = page->Memo();
    this->*Combos[index] = page->Combo();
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

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    surface_->Fit();
    CentreOnScreen(*this);
    // Moved to another screen, it fits that one.
    connect(windowHandle(), &QWindow::screenChanged, surface_, &FixedSurface::Fit);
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
        Guard([this] { documents_->Current()->LookAgain(true); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A load or save runs to its end; a failed close query keeps the window.
    bool canClose = !documents_->Busy();
    if (canClose && !Guard([&] { FormCloseQuery(canClose); }))
        canClose = false;
    event->setAccepted(canClose);
}

void TForm1::Mirror()
{
    current_ = documents_->CurrentPage();
    if (current_ < 0)
        return;
    const SheetDocument& document = *documents_->Current();
    const SheetPage& page = Current();
    CommentChar = page.SheetSettings().comment;
    CurrentMemo = page.Memo();
    CurrentCombo = page.Combo();
    FileName = document.FileName();
    Modified = document.Modified();
    const EntryBlock block = document.Block();
    HeaderCount = block.HeaderCount;
    EntryEnd = block.EntryEnd;
    CopyBuffer = commands_.CopyBuffer();
    PasteName = commands_.PasteName();
    setWindowModified(Modified);
    UpdateCommands();
}

void TForm1::ShowWhere()
{
    for (int page = 0; page < SheetCount; ++page)
        PageControl1->setTabToolTip(page, PageOf(page).TabTip());
}

void TForm1::UpdateCommands()
{
    // A command that cannot act is shown as such.
    const bool picked = SelectedEntry() >= 0;
    Button1->setEnabled(picked);
    Button5->setEnabled(picked);
    Button6->setEnabled(picked && canPaste_);
}

void TForm1::PageControl1Change()
{
    const bool couldPaste = canPaste_;
    canPaste_ = false;
    UpdateCommands();
    // No throws the changes away: only Yes or No answers it.
    if (Modified && documents_->Current()->Ask(Messages::SaveChanges(), Dialogs::Preset::Yes, Dialogs::Escape::None)) {
        // A save that fails or is declined ends the change here. Back on
        // the sheet that was not saved, its changes stay in view, editable
        // and guarded.
        // Not saved, however it came: the change stays with its sheet.
        auto stay = qScopeGuard([&] { StayOnCurrent(couldPaste); });
        if (documents_->Current()->Save(this) != SaveResult::Saved)
            return;
        stay.dismiss();
    }

    // Current before the load, so that a failed load leaves this sheet
    // current and empty rather than pairing another sheet's text with it.
    documents_->Show(PageControl1->currentIndex());
    documents_->Current()->Load();
}

void TForm1::StayOnCurrent(bool couldPaste)
{
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentIndex(current_);
    canPaste_ = couldPaste;
    UpdateCommands();
}

void TForm1::MemoLoad(QPlainTextEdit* memo, [[maybe_unused]] QComboBox* combo, [[maybe_unused]] int nameSkip)
{
    documents_->Show(PageControl1->indexOf(memo->parentWidget()));
    documents_->Current()->Load();
}

void TForm1::Button2Click()
{
    if (SheetDocument* document = documents_->Current())
        document->Save(this);
}

int TForm1::SelectedEntry() const
{
    // The current line numbers fit only the current sheet's list; a failed
    // save during a sheet change goes back to that sheet's page.
    if (current_ < 0 || PageControl1->currentIndex() != current_)
        return -1;
    return Current().Document().Index().Picked();
}

void TForm1::PickEntry(int page, int row)
{
    if (page != current_)
        return;
    PageOf(page).Document().Index().Pick(row);
    PageOf(page).Entries().ScrollToPick();
    UpdateCommands();
    (this->*EntryHandlers[page])();
    gridController_->ShowPick(row);
}

void TForm1::ShowEntry(int page)
{
    const int k = SelectedEntry();
    if (page != current_ || k < 0)
        return;
    PageOf(page).ShowEntry(k);
}

void TForm1::RefreshPick(const std::vector<int>& entries)
{
    const int picked = SelectedEntry();
    if (picked >= 0 && std::find(entries.begin(), entries.end(), picked) != entries.end())
        Current().RefreshEntry(picked);
}

void TForm1::Button1Click()
{
    if (const int k = SelectedEntry(); k >= 0)
        commands_.Modify(Current(), k);
}

void TForm1::Button5Click()
{
    const int k = SelectedEntry();
    if (k < 0 || !commands_.Copy(Current(), k))
        return;
    canPaste_ = true;
    Mirror();
}

void TForm1::Button6Click()
{
    if (const int k = SelectedEntry(); k >= 0) {
        commands_.Paste(Current(), k);
        Mirror();
    }
}

void TForm1::Button3Click()
{
    close();
}

void TForm1::Button4Click()
{
    dialogs_.Inform(this, Messages::About());
}

void TForm1::FormCloseQuery(bool& canClose)
{
    // Values typed and not yet applied would be lost as well, in the
    // fields or in a cell of the grid.
    const bool unapplied = std::any_of(pages_.begin(), pages_.end(), [](const SheetPage* p) { return p->Unapplied(); })
                           || gridController_->Typing();
    if (Modified || unapplied)
        canClose = dialogs_.Ask(this, Messages::ExitWithoutSaving(), Dialogs::Preset::No, Dialogs::Escape::No);
}

void TForm1::OpenGrid()
{
    gridController_->Open();
}
