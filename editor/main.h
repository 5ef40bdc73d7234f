#pragma once

#include "dialogs.h"
#include "sheettext.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The main window: four sheet pages and the six buttons. Every handler runs
// on the event loop; the current-sheet values always describe the sheet that
// was loaded last.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the window and loads the first sheet from programDir; errors of
    // that first load leave the constructor.
    TForm1(Dialogs& dialogs, const QString& programDir, QWidget* parent = nullptr);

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
    QString FilePath;       // where the current sheet was read from; empty when it was not

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Page {
        QWidget* tab = nullptr;
        QPlainTextEdit* memo = nullptr;
        QComboBox* combo = nullptr;
        std::vector<QLineEdit*> fields;
    };

    void BuildWindow();
    void BuildPage(int index);
    void SetFocusOrder();
    template <class Handler> void Connect(QObject* sender, auto signal, Handler handler);

    void ShowEntry(int page);
    int SelectedEntry() const;  // -1 unless the active page is the current sheet
    bool WriteEntry(const std::string& name);
    void TextTyped(QPlainTextEdit* memo);
    void EntriesTyped(QPlainTextEdit* memo, int position, int added);
    void Rescan();
    bool Guard(const std::function<void()>& handler); // false when it showed an error
    void FillList(const SheetText& text, QComboBox* combo, int nameSkip);

    Dialogs& dialogs_;
    QString programDir_;
    std::array<Page, 4> pages_;
    int current_ = -1;          // page of the current sheet
    bool programEdit_ = false;  // the text views are being changed by the program
    int scannedBlocks_ = -1;    // the current view's block count at its last scan
    bool shown_ = false;
};
