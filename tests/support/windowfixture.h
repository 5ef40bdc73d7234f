#pragma once

#include "editor/main.h"
#include "lines.h"
#include "scripted.h"
#include "sheets/catalogue.h"
#include "tempfolder.h"

// What nearly every window test drives.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <string>
#include <vector>

// A program folder, scripted dialogs and the real window, driven as a user would.
struct Window {
    TempFolder dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    int progressDelay = 500; // milliseconds before a load or save shows its progress

    // Builds and shows the window on whatever dir holds now.
    void Open();

    void ShowPage(int page);                              // clicks the page's tab
    void Pick(int entry);                                 // picks an entry in the page's list
    void Type(QLineEdit* field, const std::string& text); // replaces a field's text
    void TypeChars(QLineEdit* field, const QString& text);
    void Click(QPushButton* button);
    void TypeInView(int line, int column, const std::string& keys); // types at a place; see Keys
    void TypeCharsInView(int line, int column, const QString& keys);
    QLineEdit* Field(const char* control) const;
    QPlainTextEdit* Memo() const; // the current page's
    QComboBox* Combo() const;

    // Where the window's saves keep copies of old bytes.
    static QString CacheFolder();

    std::string ViewText() const; // the current page's view as bytes
    std::string ViewLine(int line) const;
    std::vector<std::string> FieldTexts(int page) const;
    // The form's current-sheet values say what its document holds; checked
    // after each command the fixture drives.
    void ExpectMirrored() const;
    QStringList ListItems() const;
    int Page() const;
};

// Presses a key for each character, as a keyboard layout gives it; the
// characters named below stand for editing keys.
void Keys(QWidget* widget, const QString& keys);
// Whether the window has become the active one, waiting a while for it.
bool HasTheKeys(const QWidget* window);
void TypeChar(QWidget* widget, QChar c);

// The editing keys Keys and TypeInView press, to be put in what they type.
inline const std::string Return = "\n";
inline const std::string Backspace = "\b";
inline const std::string Delete = "\x7F";
inline const std::string End = "\x04";
inline const std::string ShiftDown = "\x0E"; // selects a line further
inline const std::string ShiftEnd = "\x05";  // selects to the line's end
inline const std::string Undo = "\x1A";      // Ctrl+Z
inline const std::string Redo = "\x19";      // Ctrl+Shift+Z
inline const std::string Paste = "\x16";     // Ctrl+V
// The keys, count times over.
inline std::string Times(int count, const std::string& keys)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += keys;
    return all;
}

// ---- four small tables -----------------------------------------------------

using Shown = ScriptedDialogs::Shown;

inline const Shown NoCars{"inform", "handling.cfg does not exist"};
inline const Shown Incorrect{"inform", "Incorrect file"};

inline const std::string Cars = Crlf(
    {"; cars", Record("ALPHA", 31, "a"), Record("BRAVO", 31, "b"), Record("SHORT", 18, "s")});
inline const std::string Peds = Crlf({"# peds", Record("STAT_WALKER", 9, "p"), Record("STAT_RUNNER", 9, "r")});
inline const std::string Weps = Crlf({"# weps", Record("Stick", 22, "w")});
inline const std::string FistFights = Crlf({"# fits", Record("JAB", 8, "f")});

// The window on a folder with all four tables.
struct Editor : Window {
    Editor();
};

// Changes ALPHA's Mass to 5 and applies it with Modify.
void ChangeAlpha(Window& w);
inline const std::string ChangedAlpha = "ALPHA 5 " + Values("a", 3, 32);

// Whether Modify, Copy and Paste can act.
std::vector<bool> Commands(const Window& w);

// Proves the editor still does its job: a weapon is changed and saved.
void ExpectUsable(Editor& w);
