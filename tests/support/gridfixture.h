#pragma once

#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "windowfixture.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QString>

#include <map>
#include <string>
#include <vector>

// Cars with numbers: the values of each line are its number times the
// field number, and its Flags (field 30) a code.
std::string NumberLine(const std::string& name, int n, int fields = 31);
extern const std::string Numbers; // ALPHA 3, BRAVO 1, CHARLIE 2, DELTA 5

// 21 cars with numbers, CAR01 to CAR21 (each NumberLine's n its own), so
// that one value in the 20 or 21 of a column can be unlike it: CAR04's
// Dim.x is 3,1 and CAR12's Mass heavy, and CAR07 has 2 of the 31 values.
// Every column holds numbers with a point, but Flags, hexadecimal.
std::string KindLine(int n);
extern const std::string KindCars;

// A line as Modify writes it, with some values other than NumberLine's.
std::string Composed(const std::string& name, int n, const std::map<int, std::string>& values);
// NumberLine's with some values other, as the grid writes it: only those
// fields changed.
std::string Edited(const std::string& name, int n, const std::map<int, std::string>& values);

// An item of a menu as it showed: its key as shown, and whether it was enabled.
struct MenuItem {
    QString key;
    bool enabled = false;
};
using MenuItems = std::map<QString, MenuItem>; // by their texts

// While it lives, what Qt's model tester finds in a model is a test
// failure; but for its look at the rows about to be removed or inserted:
// the grid follows the text after the text changed, so those rows already
// read their new lines, as the entry list's do.
struct ModelFaults {
    ModelFaults();
    ~ModelFaults();
    ModelFaults(const ModelFaults&) = delete;
    ModelFaults& operator=(const ModelFaults&) = delete;
    // A tester on the model, as long as the model lives.
    static void Test(QAbstractItemModel* model);
    QtMessageHandler previous;
};

// The window on the four tables, Cars holding Numbers, and its grid, driven
// as a user drives it. What Qt's model tester finds in the grid's models is
// a test failure.
struct Grid : Editor {
    Grid();
    ~Grid();

    ModelFaults faults;
    GridWindow* window = nullptr;

    // Opens it with Ctrl+T, from wherever the main window's focus is.
    void OpenGrid();
    GridView* View() const { return window->View(); }
    // The grid's rows as shown, checked by Qt's tester from now on against
    // the rules every view relies on, and so is the file-order grid below.
    GridProxy* Model() const;
    // The cell's text as the grid shows it.
    std::string Cell(int row, int column) const;
    std::vector<std::string> Column(int column) const;
    // What is posted runs, as it does between a user's clicks and keys: the
    // window shows which commands apply once the events in hand are done.
    static void Settle();
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {});
    void ClickHeader(int column);
    // Typed into the current cell, which opens its editor, then a key.
    void TypeInCell(const QString& text, Qt::Key end = Qt::Key_Return, Qt::KeyboardModifiers modifiers = {});
    // Makes the window the active one, as a click on it would. (A window
    // counts as active while a window it owns is.)
    void Activate(QWidget* window);
    // Escape in the cell's box, which a refusal leaves open.
    void DropEdit();
    bool Marked(int row, int column) const;
    // What a user hovering over the cell reads; empty for no tooltip.
    std::string TipOf(int row, int column) const;
    bool Differs(int row, int column) const;
    // Opens the grid's context menu at the cell, as a right click there asks
    // for it, and chooses the item of that text, if there is one; the items
    // as the menu showed, before anything posted meanwhile ran.
    MenuItems ChooseInMenu(int row, int column, const QString& text);
    // The grid window's button whose caption starts so, as the window shows
    // it once it has caught up.
    QPushButton* Button(const QString& start) const;

    mutable GridProxy* tested = nullptr;
};
