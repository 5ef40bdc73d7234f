#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <cstddef>
#include <span>

class GridController;

// The grid's commands, each declared once in one table: from it the grid's
// window builds its actions, its buttons and its context menu, and the
// controller runs the handler it names. A new command is one row and one
// handler.
enum class GridCommand {
    Copy,
    Paste,
    Scale,
    PutBack,
    TakeTheirs,
    TakeTheirLine,
    AddEntry,
    RemoveEntry,
    TakeTheirChanges,
    Sort,
    Unsort,
    CompareWith,
    CompareWithSaved,
    CompareAgain,
    EndComparison,
    Base,
    EndBase,
    OnlyDifferences,
    NextProblem,
    PreviousProblem,
    NextDifference,
    PreviousDifference,
    Filter,
    Save,
    Undo,
    Redo,
};
constexpr size_t GridCommandCount = static_cast<size_t>(GridCommand::Redo) + 1;

// When a command can act, as the selection and the comparison stand.
enum class Applies {
    Always,
    Changed,   // a selected cell changed since the last Save
    Differing, // a selected cell differs from the table compared with
    TheirLine, // the current entry's line is not the other table's
    ThereOnly, // the current row is an entry only there
    HereOnly,  // a selected row is an entry only here
    Compared,  // a comparison is open
    Based,     // a base is open too
};

struct GridCommandRow {
    GridCommand command;
    const char* name;  // the action's object name, and its button's
    QString (*text)(); // from Messages
    // Its keys: a standard one, or these.
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    QKeyCombination key = {};
    QKeyCombination otherKey = {};
    int buttonRow = 0;                 // 1 or 2; 0 for no button
    int menuGroup = 0;                 // 0 for no menu item; groups stand apart, in order
    Applies applies = Applies::Always; // checked again when it is asked for
    bool greyed = false;               // shown unavailable while it does not apply
    bool checkable = false;
    void (GridController::*run)() = nullptr;

    QList<QKeySequence> Keys() const;
};

// In the context menu's order.
std::span<const GridCommandRow> GridCommands();
const GridCommandRow& CommandRow(GridCommand command);
