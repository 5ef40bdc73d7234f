// Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y) undo and redo the table's text wherever
// the focus is, and undo back to the text last loaded or saved leaves
// nothing unsaved.

#include "editor/window/ownundo.h"
#include "tests/support/gridfixture.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

std::string ShownTitle(const Window& w)
{
    return w.form->windowHandle()->title().toStdString();
}

void Press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(focus, key, modifiers);
}

class Focus : public testing::TestWithParam<const char*> {};

// After a Modify, with the focus on a button, the entry list, the tabs or
// in the text: the keys take it back and forth, and back at the loaded
// text neither a sheet change nor the close asks.
TEST_P(Focus, UndoAndRedoReachTheTextWhereverTheFocusIs)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    QWidget* focus = w.form->findChild<QWidget*>(GetParam());
    ASSERT_TRUE(focus) << GetParam();
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());

    Press(focus, Qt::Key_Z);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");
    w.ExpectMirrored();
    Press(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    Press(focus, Qt::Key_Z);
    Press(focus, Qt::Key_Y);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    Press(focus, Qt::Key_Z);
    Press(focus, Qt::Key_Z); // the load itself is no step
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");

    w.ShowPage(1);
    w.ShowPage(0);
    EXPECT_TRUE(w.dialogs.Take().empty()); // nothing was asked
    ChangeAlpha(w);
    focus->setFocus();
    Press(focus, Qt::Key_Z);
    w.Click(w.form->Button3); // Exit
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
}

INSTANTIATE_TEST_SUITE_P(Undo, Focus, testing::Values("Button1", "cbCar", "Button3", "PageControl1", "Memo1"));

// A value box has an undo of its own: the keys act on its text, never on
// the table's past it, Ctrl+Y included, which is not its key everywhere.
TEST(Undo, AValueFieldKeepsTheKeysForItsOwnUndo)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    Press(w.form->Button1, Qt::Key_Z); // the Modify taken back: there is a redo
    ASSERT_EQ(w.ViewText(), Cars);
    QLineEdit* field = w.Field("c");
    w.Type(field, "9");
    using Chord = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    for (const auto& [key, modifiers] :
         {Chord{Qt::Key_Y, Qt::ControlModifier}, Chord{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
        Press(field, key, modifiers);
        EXPECT_EQ(w.ViewText(), Cars) << QKeySequence(key | modifiers).toString().toStdString();
    }
    Press(field, Qt::Key_Z);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_NE(field->text(), "9"); // its own typing undone
    EXPECT_FALSE(w.form->Modified);
}

// Which controls keep Ctrl+Z for themselves: the window's keys reach the
// text past the others. (Where Ctrl+Y is no redo of a text box's, as on
// Linux desktops, the window's key meets it and must leave it alone.)
TEST(Undo, OnlyTextThatCanBeEditedHasAnUndoOfItsOwn)
{
    QLineEdit box;
    QLineEdit fixed;
    fixed.setReadOnly(true);
    QPlainTextEdit text;
    QPlainTextEdit shown;
    shown.setReadOnly(true);
    QTextEdit rich;
    QPushButton button;
    QComboBox list;
    QComboBox editable;
    editable.setEditable(true);
    const struct {
        const char* widget;
        const QWidget* focus;
        bool own;
    } cases[] = {
        {"a value box", &box, true},         {"a read-only box", &fixed, false},
        {"a text view", &text, true},        {"a read-only text view", &shown, false},
        {"a rich text view", &rich, true},   {"a button", &button, false},
        {"a pick-only list", &list, false},  {"an editable list's box", editable.lineEdit(), true},
        {"no focus at all", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasOwnUndo(c.focus), c.own) << c.widget;
}

// Undo comes back to the text last saved, not only to the one loaded: past
// it, the older text is unsaved again.
TEST(Undo, TheTextLastSavedIsWhereNothingIsUnsaved)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ChangeAlpha(w);
    w.Click(w.form->Button2);
    w.Type(w.Field("b"), "6");
    w.Click(w.form->Button1);
    ASSERT_TRUE(w.form->Modified);
    Press(w.form->Button1, Qt::Key_Z);
    EXPECT_EQ(w.ViewLine(1), ChangedAlpha);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");
    Press(w.form->Button1, Qt::Key_Z); // before the save
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2*");
    w.dialogs.Answer({false});
    w.Click(w.form->Button3);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"ask, No by Return", "Exit without saving ?"}}));
    EXPECT_TRUE(w.form->isVisible());

    Press(w.form->Button1, Qt::Key_Y);
    ASSERT_FALSE(w.form->Modified);
    const std::string saved = w.ViewText();
    w.TypeInView(0, 1, "x");
    EXPECT_TRUE(w.form->Modified);
    Keys(w.Memo(), QString::fromStdString(Undo));
    EXPECT_EQ(w.ViewText(), saved);
    EXPECT_FALSE(w.form->Modified);
    // Typed back by hand, it is still a change: only undo comes back.
    w.TypeInView(0, 1, "x" + Backspace);
    EXPECT_EQ(w.ViewText(), saved);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.dir.Read("handling.cfg"), saved);
}

// The grid's undo is the text's: back at the text loaded, the mark goes.
TEST(Undo, UndoInTheGridClearsTheMarkToo)
{
    Grid w;
    w.dir.Write("handling.cfg", Cars);
    w.Open();
    w.OpenGrid();
    GridView* view = w.View();
    w.ClickCell(1, 1);
    w.TypeInCell("8");
    ASSERT_TRUE(w.form->Modified);
    Press(view, Qt::Key_Z);
    EXPECT_EQ(w.ViewText(), Cars);
    EXPECT_FALSE(w.form->Modified);
    EXPECT_EQ(ShownTitle(w), "Plovik v2.2");
}

} // namespace
