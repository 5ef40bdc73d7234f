#pragma once

#include "changemarks.h"
#include "datafile.h"
#include "dialogs.h"
#include "gridrules.h"
#include "gridwindow.h"
#include "tablewatch.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MemoText;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ProgressBox;
class QTabWidget;
class SheetPage;

// The main window: four sheet pages and the six buttons. It builds them and
// routes every event to a short handler; the handlers run on the event
// loop, and the current-sheet values always describe the sheet that was
// loaded last.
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

    void MemoLoad(QPlainTextEdit* memo, QComboBox* combo, int nameSkip);

    // Current-sheet values.
    char CommentChar = ';';
    int HeaderCount = 0;
    int EntryEnd = 0;
    std::string FileName;
    QPlainTextEdit* CurrentMemo = nullptr;
    QComboBox* CurrentCombo = nullptr;
    bool Modified = false;
    std::string CopyBuffer;
    std::string PasteName;
    // The file the current sheet was read from, as it was read or last
    // saved; none when it was not read.
    std::optional<TableFile> Table;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void BuildButtons();
    void BuildShortcuts();
    void BuildPage(int index);
    void SetFocusOrder();
    template <class Sender, class Signal>
    void Connect(Sender* sender, Signal signal, std::function<void()> handler);
    bool Guard(const std::function<void()>& handler); // false when it showed an error

    SheetPage& PageOf(int index) const { return *pages_[static_cast<size_t>(index)]; }
    SheetPage& Current() const { return PageOf(current_); }
    int SelectedEntry() const; // -1 unless the active page is the current sheet and an entry is picked
    void PickEntry(int page, int row);
    void ShowEntry(int page);
    void TextChanged(int page, int position, int removed, int added);
    void SyncBlock();
    void UpdateCommands();
    void SetModified(bool modified);
    void StayOnCurrent(bool couldPaste);
    // What came of it; none when the sheet was never read, so there was
    // nothing to save to.
    std::optional<SaveResult> Save();
    SaveOptions SaveOptionsNow();
    QStringList OtherTables() const;
    // A question of a load or a save: no progress box is shown meanwhile.
    bool Ask(const QString& question, Dialogs::Preset preset);
    bool OfferCopy(MemoText& text);
    void NoticeOutsideChange(bool trustStamp);
    void Find();
    void FindNext(bool backward);
    void BuildGridButton();
    void ShowGrid();
    void EditCells(const GridCells& cells, const QString& value);
    void ScaleCells();
    void PutCells(const CellLines& lines);
    std::vector<EntryCells> CellsOf(const GridCells& cells) const;

    Dialogs& dialogs_;
    QString programDir_;
    QString backupFolder_;      // copies of old bytes while a table is written over
    int progressDelay_;
    bool busy_ = false;         // a load or save runs: no other handler may
    QString findText_;
    std::array<SheetPage*, 4> pages_{};
    int current_ = -1;          // page of the current sheet
    bool loading_ = false;      // a text view is being filled from its file
    bool canPaste_ = false;     // Copy ran on the current sheet
    bool shown_ = false;
    bool noticing_ = false;     // asking whether to load a changed table again
    ProgressBox* progress_ = nullptr; // of the load or save that runs
    QStringList offered_;       // copies of the current table's old bytes the user was offered
    TableWatch watch_;
    ChangeMarks marks_;         // what changed since the current table was loaded or saved
    QPointer<GridWindow> grid_;
    QString factor_ = "1.0";    // the last one scaled by
};
