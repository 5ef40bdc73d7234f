#pragma once

#include "fixture.h"
#include "main.h"
#include "scripted.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;
class QPlainTextEdit;

// A program folder, scripted dialogs and the real window, driven as a user would.
struct Window {
    TempFolder dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    int progressDelay = 500; // milliseconds before a load or save shows its progress

    // Builds and shows the window on whatever dir holds now.
    void Open();

    void ShowPage(int page);                  // clicks the page's tab
    void Pick(int entry);                     // picks an entry in the page's list
    void Type(QLineEdit* field, const std::string& text); // replaces a field's text
    void TypeChars(QLineEdit* field, const QString& text);
    void Click(QPushButton* button);
    void TypeInView(int line, int column, const std::string& keys); // types at a place; see Keys
    void TypeCharsInView(int line, int column, const QString& keys);
    QLineEdit* Field(const char* control) const;
    QPlainTextEdit* Memo() const;             // the current page's
    QComboBox* Combo() const;

    std::string ViewText() const;             // the current page's view as bytes
    std::string ViewLine(int line) const;
    std::vector<std::string> FieldTexts(int page) const;
    QStringList ListItems() const;
    int Page() const;
};

// Presses a key for each character, as a keyboard layout gives it; a few
// stand for editing keys: '\n' Return, '\b' Backspace, 0x7F Delete, 0x04
// End, 0x1A Ctrl+Z, 0x19 Ctrl+Shift+Z, 0x16 Ctrl+V, 0x0E Shift+Down and
// 0x05 Shift+End.
void Keys(QWidget* widget, const QString& keys);
void TypeChar(QWidget* widget, QChar c);

// A record line: the name and the values separated by single spaces.
std::string Record(const std::string& name, int values, const std::string& stem = "v");
