#pragma once

#include "editor/entry/entrycommands.h"
#include "editor/entry/textundo.h"
#include "editor/window/dialogs.h"
#include "editor/window/handlerguard.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Documents;
class Finder;
class FixedSurface;
class GridController;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SheetDocument;
class SheetPage;

// The main window: four sheet pages and the six buttons. It builds them,
// routes events to their handlers through one guard (no handler while a
// load or save runs, and an error shown, not thrown across Qt), enables
// the commands that can act, and changes sheets. Each page shows its
// sheet's document; the current-sheet values below mirror the one on show.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the window and loads the first sheet from programDir; errors of
    // that first load leave the constructor. A load or save that takes
    // longer than progressDelay milliseconds shows its progress.
    TForm1(Dialogs& dialogs, const QString& programDir, int progressDelay = 500, QWidget* parent = nullptr);
    ~TForm1() override;

    // Pointers into what the window built.
    QTabWidget* PageControl1;
    std::array<QWidget*, 4> TabSheets{};
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPlainTextEdit* Memo4;
    QComboBox* cbCar;
    QComboBox* cbPed;
    QComboBox* cbWep;
    QComboBox* cbFit;
    QPushButton* Button1; // Modify
    QPushButton* Button2; // Save
    QPushButton* Button3; // Exit
    QPushButton* Button4; // About
    QPushButton* Button5; // Copy
    QPushButton* Button6; // Paste
    QLabel* Label32;
    QFrame* Bevel2;
    QFrame* Bevel3;

    // The value fields of a page in column order: position i shows field i + 2.
    const std::vector<QLineEdit*>& ValueFields(int page) const;

    // Handlers.
    void PageControl1Change();
    void cbCarChange() { ShowEntry(0); }
    void cbPedChange() { ShowEntry(1); }
    void cbWepChange() { ShowEntry(2); }
    void cbFitChange() { ShowEntry(3); }
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void FormCloseQuery(bool& canClose);
    // The grid of the current sheet's whole table, in a window of its own.
    void OpenGrid();

    // Loads the page's sheet into it (the page of the memo and the combo,
    // whose list knows its own name skip).
    void MemoLoad(QPlainTextEdit* memo, QComboBox* combo, int nameSkip);

    // Current-sheet values, written only by Mirror.
    char CommentChar = ';';
    int HeaderCount = 0;
    int EntryEnd = 0;
    std::string FileName;
    QPlainTextEdit* CurrentMemo = nullptr;
    QComboBox* CurrentCombo = nullptr;
    bool Modified = false;
    std::string CopyBuffer;
    std::string PasteName;

    // The table on show.
    const SheetDocument& Document() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void BuildButtons(QWidget* client);
    void BuildShortcuts();
    void BuildPage(int index);
    void SetFocusOrder();
    template <class Sender, class Signal>
    void Connect(Sender* sender, Signal signal, std::function<void()> handler);
    // False when it showed an error, in a box of owner's.
    bool Guard(QWidget* owner, const std::function<void()>& handler);
    bool Guard(const std::function<void()>& handler) { return Guard(this, handler); }

    SheetPage& PageOf(int index) const { return *pages_[static_cast<size_t>(index)]; }
    SheetPage& Current() const { return PageOf(current_); }
    int SelectedEntry() const; // -1 unless the active page is the current sheet and an entry is picked
    void PickEntry(int page, int row);
    void ShowEntry(int page);
    // The picked entry's fields show its line as it is now, but for values
    // typed there and not applied.
    void RefreshPick(const std::vector<int>& entries);
    void UpdateCommands();
    void StayOnCurrent(bool couldPaste);
    // The form's names from the document: the one place they are written.
    void Mirror();
    // The page's tab tells where its table is.
    void ShowWhere();

    Dialogs& dialogs_;
    // The documents outlive the pages that show them (see ~TForm1).
    std::unique_ptr<Documents> documents_;
    std::array<SheetPage*, 4> pages_{};
    int current_ = -1;      // page of the current sheet
    bool canPaste_ = false; // Copy ran on the current sheet
    bool shown_ = false;
    FixedSurface* surface_ = nullptr;
    HandlerGuard guard_;
    EntryCommands commands_;
    TextUndo undo_;
    std::unique_ptr<GridController> gridController_;
    std::unique_ptr<Finder> finder_;
};
