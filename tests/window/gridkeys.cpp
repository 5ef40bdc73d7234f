// The keys the grid's commands were given are their own: no other command
// of either window has them, no key a text box or a cell's editor reads on
// this system, and none the desktops keep for themselves.

#include "editor/grid/gridcommands.h"
#include "tests/support/gridfixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Every key of the system's standard bindings: what a line edit, and so a
// cell's editor, and the text view take.
std::set<QKeySequence> StandardKeys()
{
    std::set<QKeySequence> keys;
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key) {
        for (const QKeySequence& bound : QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key)))
            keys.insert(bound);
    }
    return keys;
}

// Switching desktops and windows.
const std::set<QKeySequence> DesktopKeys{
    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left),
    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right),
    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up),
    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down),
    QKeySequence(Qt::ALT | Qt::Key_Tab),
    QKeySequence(Qt::ALT | Qt::Key_F4),
    QKeySequence(Qt::ALT | Qt::Key_Space),
    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete),
};

// On X11 a text box's standard keys delete with these too (Ctrl+K to the
// line's end, Ctrl+D a character), but no line edit reads them before the
// window's commands: they stay the grid's, a cell's editor open or not.
const std::set<QKeySequence> NotTheEditors{QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_D)};

// The commands both windows have, and have under the same keys.
bool InBoth(GridCommand command)
{
    return command == GridCommand::Save || command == GridCommand::Undo || command == GridCommand::Redo;
}

TEST(GridKeys, EveryKeyChosenIsFreeInBothWindowsTheEditorsAndTheDesktops)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    std::set<QKeySequence> main;
    for (const QShortcut* shortcut : w.form->findChildren<QShortcut*>()) {
        for (const QKeySequence& key : shortcut->keys())
            main.insert(key);
    }
    ASSERT_FALSE(main.empty());
    const std::set<QKeySequence> standard = StandardKeys();
    std::map<QKeySequence, QString> taken;
    for (const GridCommandRow& row : GridCommands()) {
        for (const QKeySequence& key : row.Keys()) {
            const std::string named = key.toString().toStdString() + " (" + row.name + ")";
            EXPECT_TRUE(taken.emplace(key, row.name).second) << named << " is " << taken[key].toStdString() << "'s";
            // A standard key is the command the system means by it; so are
            // the keys of Redo.
            if (row.standardKey != QKeySequence::UnknownKey || InBoth(row.command))
                continue;
            EXPECT_FALSE(standard.contains(key) && !NotTheEditors.contains(key)) << named << " is a text box's";
            EXPECT_FALSE(DesktopKeys.contains(key)) << named << " is the desktop's";
            EXPECT_FALSE(main.contains(key)) << named << " is the main window's";
        }
    }
    // Each as its action has it, in the grid's window.
    for (const QAction* action : w.window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(taken.contains(key)) << key.toString().toStdString();
    }
}

// In an open cell's editor, Ctrl+K is the grid's, whatever else text
// boxes do with it here: the comparison's file is asked for, and the
// editor's text stays.
TEST(GridKeys, TheComparisonsKeyWorksInAnOpenEditor)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    w.ClickCell(0, 1);
    w.TypeInCell("123", Qt::Key_Left);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    w.dialogs.AnswerFile({std::nullopt});
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.Take().size(), 1u);
    EXPECT_EQ(editor->text(), "123");
}

} // namespace
