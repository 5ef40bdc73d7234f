#pragma once

#include "fixture.h"
#include "main.h"
#include "scripted.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// A program folder, scripted dialogs and the real window, driven as a user would.
struct Window {
    TempFolder dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

    // Builds and shows the window on whatever dir holds now.
    void Open();

    void ShowPage(int page);                  // clicks the page's tab
    void Pick(int entry);                     // picks an entry in the page's list
    void Type(QLineEdit* field, const std::string& text); // replaces a field's text
    void Click(QPushButton* button);
    void TypeInView(int line, int column, const std::string& keys); // types at a place
    QLineEdit* Field(const char* control) const;

    std::string ViewText() const;             // the current page's view as bytes
    std::string ViewLine(int line) const;
    std::vector<std::string> FieldTexts(int page) const;
    QStringList ListItems() const;
    int Page() const;
};

// A record line: the name and the values separated by single spaces.
std::string Record(const std::string& name, int values, const std::string& stem = "v");
