/*
 * Holds the grid's commands in one constant table and answers from it: all the rows, the row of
 * one command, and the key sequences of a row. A command's row is found by using the enum's value
 * as the index, which works only while the rows stand in the enum's order; a check at compile time
 * holds them to it. A row's handler is a pointer to a member of the controller, so the caller
 * supplies the controller to run it on.
 */
#include "gridcommands.h"

#include "editor/window/messages.h"
#include "gridcontroller.h"

#include <array>

namespace {

using G = GridCommand;
// Short names for the modifiers, so that a row can write its key as modifier | key, which Qt joins
// into one QKeyCombination.
constexpr auto Ctrl = Qt::CTRL;
constexpr auto CtrlShift = Qt::CTRL | Qt::SHIFT;
constexpr auto CtrlAlt = Qt::CTRL | Qt::ALT;
constexpr auto Alt = Qt::ALT;

// Ctrl+M for multiply. Ctrl+Shift+R: R for "revert"; T for theirs, L for
// line, E for entry, O for order, K for comparing: none taken by Qt's
// standard keys on Windows and Linux, by a cell's editor or by the main
// window. F8 and Shift+F8 for the next and previous problem, as in the
// editors modders know; Alt+Down and Alt+Up for the next and previous
// difference, as in the common diff tools. Ctrl+Shift+Delete removes an
// entry only here; Ctrl+Alt+B opens a base and Ctrl+Shift+B ends it, as
// Ctrl+Alt+K and Ctrl+Shift+K do a comparison (Ctrl+B is Bold), and
// Ctrl+Shift+M merges their changes.
// clang-format off
constexpr std::array<GridCommandRow, GridCommandCount> Rows = {{
    {.command = G::Copy, .name = "Copy", .text = &Messages::CopyCommand, .standardKey = QKeySequence::Copy,
     .menuGroup = 1, .run = &GridController::Copy},
    {.command = G::Paste, .name = "Paste", .text = &Messages::PasteCommand, .standardKey = QKeySequence::Paste,
     .menuGroup = 1, .run = &GridController::Paste},
    {.command = G::Scale, .name = "Scale", .text = &Messages::ScaleCommand, .key = Ctrl | Qt::Key_M,
     .buttonRow = 1, .menuGroup = 2, .run = &GridController::Scale},
    {.command = G::PutBack, .name = "PutBack", .text = &Messages::PutBack, .key = CtrlShift | Qt::Key_R,
     .buttonRow = 1, .menuGroup = 2, .applies = Applies::Changed, .greyed = true, .run = &GridController::PutBack},
    {.command = G::TakeTheirs, .name = "TakeTheirs", .text = &Messages::TakeTheirs, .key = CtrlShift | Qt::Key_T,
     .buttonRow = 2, .menuGroup = 3, .applies = Applies::Differing, .greyed = true, .run = &GridController::TakeTheirs},
    {.command = G::TakeTheirLine, .name = "TakeTheirLine", .text = &Messages::TakeTheirLine, .key = CtrlShift | Qt::Key_L,
     .buttonRow = 2, .menuGroup = 3, .applies = Applies::TheirLine, .greyed = true, .run = &GridController::TakeTheirLine},
    {.command = G::AddEntry, .name = "AddEntry", .text = &Messages::AddEntry, .key = CtrlShift | Qt::Key_E,
     .buttonRow = 2, .menuGroup = 3, .applies = Applies::ThereOnly, .greyed = true, .run = &GridController::AddEntry},
    {.command = G::RemoveEntry, .name = "RemoveEntry", .text = &Messages::RemoveEntry, .key = CtrlShift | Qt::Key_Delete,
     .menuGroup = 3, .applies = Applies::HereOnly, .greyed = true, .run = &GridController::RemoveEntry},
    {.command = G::TakeTheirChanges, .name = "TakeTheirChanges", .text = &Messages::TakeTheirChanges,
     .key = CtrlShift | Qt::Key_M, .menuGroup = 3, .applies = Applies::Based, .greyed = true,
     .run = &GridController::TakeTheirChanges},
    {.command = G::Sort, .name = "Sort", .text = &Messages::SortByColumn, .key = CtrlShift | Qt::Key_O,
     .menuGroup = 4, .run = &GridController::Sort},
    {.command = G::Unsort, .name = "Unsort", .text = &Messages::FileOrder, .key = CtrlAlt | Qt::Key_O,
     .buttonRow = 1, .menuGroup = 4, .run = &GridController::Unsort},
    {.command = G::CompareWith, .name = "CompareWith", .text = &Messages::CompareWith, .key = Ctrl | Qt::Key_K,
     .buttonRow = 1, .menuGroup = 5, .run = &GridController::CompareWith},
    {.command = G::CompareWithSaved, .name = "CompareWithSaved", .text = &Messages::CompareWithSaved,
     .menuGroup = 5, .run = &GridController::CompareWithSaved},
    {.command = G::CompareAgain, .name = "CompareAgain", .text = &Messages::CompareAgain, .key = CtrlAlt | Qt::Key_K,
     .menuGroup = 5, .applies = Applies::Compared, .greyed = true, .run = &GridController::CompareAgain},
    {.command = G::EndComparison, .name = "EndComparison", .text = &Messages::EndComparison, .key = CtrlShift | Qt::Key_K,
     .menuGroup = 5, .applies = Applies::Compared, .greyed = true, .run = &GridController::EndComparison},
    {.command = G::Base, .name = "Base", .text = &Messages::BaseCommand, .key = CtrlAlt | Qt::Key_B,
     .menuGroup = 5, .applies = Applies::Compared, .greyed = true, .run = &GridController::Base},
    {.command = G::EndBase, .name = "EndBase", .text = &Messages::EndBase, .key = CtrlShift | Qt::Key_B,
     .menuGroup = 5, .applies = Applies::Based, .greyed = true, .run = &GridController::EndBase},
    {.command = G::OnlyDifferences, .name = "OnlyDifferences", .text = &Messages::OnlyDifferences, .key = Ctrl | Qt::Key_D,
     .buttonRow = 1, .menuGroup = 5, .applies = Applies::Compared, .greyed = true, .checkable = true,
     .run = &GridController::OnlyDifferences},
    {.command = G::NextProblem, .name = "NextProblem", .text = &Messages::NextProblem, .key = Qt::Key_F8,
     .menuGroup = 6, .run = &GridController::NextProblem},
    {.command = G::PreviousProblem, .name = "PreviousProblem", .text = &Messages::PreviousProblem,
     .key = Qt::SHIFT | Qt::Key_F8, .menuGroup = 6, .run = &GridController::PreviousProblem},
    {.command = G::NextDifference, .name = "NextDifference", .text = &Messages::NextDifference, .key = Alt | Qt::Key_Down,
     .menuGroup = 7, .applies = Applies::Compared, .greyed = true, .run = &GridController::NextDifference},
    {.command = G::PreviousDifference, .name = "PreviousDifference", .text = &Messages::PreviousDifference,
     .key = Alt | Qt::Key_Up, .menuGroup = 7, .applies = Applies::Compared, .greyed = true,
     .run = &GridController::PreviousDifference},
    {.command = G::Filter, .name = "Filter", .text = &Messages::FilterCommand, .standardKey = QKeySequence::Find,
     .run = &GridController::Filter},
    {.command = G::Save, .name = "Save", .text = &Messages::SaveCommand, .standardKey = QKeySequence::Save,
     .run = &GridController::Save},
    {.command = G::Undo, .name = "Undo", .text = &Messages::UndoCommand, .standardKey = QKeySequence::Undo,
     .run = &GridController::Undo},
    {.command = G::Redo, .name = "Redo", .text = &Messages::RedoCommand, .key = CtrlShift | Qt::Key_Z,
     .otherKey = Ctrl | Qt::Key_Y, .run = &GridController::Redo},
}};
// clang-format on

constexpr bool InOrder()
{
    // Compares each row's command with its index: Copy must be row 0, Paste row 1, Scale row 2. A
    // forgotten row is found as well: the array's unfilled places at the end have the enum's value
    // 0, which is Copy, and do not match their index.
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (static_cast<size_t>(Rows[i].command) != i)
            return false;
    }
    return true;
}
// Without this, two rows swapped would still compile, and CommandRow would give one command the
// other's handler and keys. The table's size is counted from Redo, so Redo has to stay the last
// command in the enum; a new one goes before it, with its row at the same place.
static_assert(InOrder(), "a row stands at its command's place");

} // namespace

// A standard key wins, and key and otherKey are then not looked at. Redo, which has no standard
// key, gives Ctrl+Shift+Z and then Ctrl+Y; CompareWithSaved has no key at all and gives an empty
// list.
QList<QKeySequence> GridCommandRow::Keys() const
{
    // A standard key as its one sequence, the first of the system's.
    if (standardKey != QKeySequence::UnknownKey)
        return {QKeySequence(standardKey)};
    // A row that names no key holds the default combination. otherKey is read only past this
    // point, so it counts only beside a key.
    if (key == QKeyCombination())
        return {};
    QList<QKeySequence> keys{QKeySequence(key)};
    if (otherKey != QKeyCombination())
        keys.append(QKeySequence(otherKey));
    return keys;
}

// The menu groups rise from 1 to 7 along the rows, and the commands without a menu item come last,
// so a menu can be built in one pass, with a separator where the group changes. Moving a command
// in the enum moves it in the menu too.
std::span<const GridCommandRow> GridCommands()
{
    // A view of the constant table, not a copy; it stays valid as long as the program runs.
    return Rows;
}

const GridCommandRow& CommandRow(GridCommand command)
{
    // The index is not checked, so the command must be one of the enum's own values.
    return Rows[static_cast<size_t>(command)];
}
