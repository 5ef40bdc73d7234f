// What a screen reader does with a button, through its accessible actions,
// a click does: every button of both windows, pressed or toggled, runs its
// command, and a checkable one shows the state its command is in.

#include "tests/support/gridfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Theirs: ALPHA's Mass differs, ECHO is only there.
const std::string Theirs = Crlf(
    {"; theirs", NumberLine("ECHO", 7), Composed("ALPHA", 3, {{2, "1500.0"}}), NumberLine("BRAVO", 1)});

// A grid test whose folder also holds a second table to compare with, and a way to sum up the
// window as one string, so that two runs can be compared whole.
struct Screen : Grid {
    Screen() { dir.Write("theirs.cfg", Theirs); }
    void Compare()
    {
        // The answer is queued before the key is pressed, because the file question is asked while
        // the key is being handled.
        dialogs.AnswerFile({dir.PathOf("theirs.cfg")});
        QTest::keyClick(View(), Qt::Key_K, Qt::ControlModifier);
        // Drops what the comparison asked or told, so that a later State holds only what came
        // after it.
        dialogs.Take();
    }
    // What a command can change: the text, the rows shown, what was asked
    // or told (the test's own folder named as such), and the buttons' states.
    std::string State()
    {
        Settle();
        std::string state = ViewText() + "|";
        for (const std::string& name : Column(0))
            state += name + ",";
        // Taking the messages also empties the list, so State has a side effect: a second call
        // reports only messages that came since the first.
        for (const Shown& shown : dialogs.Take())
            state += "|" + shown.kind + ":"
                     + QString::fromStdString(shown.text).replace(dir.Path(), "<folder>").toStdString();
        // Buttons that are not checkable always read as off. The windows compared are built alike,
        // so their buttons come in the same order.
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            state += button->isChecked() ? "|on" : "|off";
        return state + (window->isVisible() ? "|shown" : "|closed");
    }
};

// A button pressed or toggled as a screen reader does it; a press's click
// arrives a moment later.
void DoAction(QAbstractButton* button, const QString& name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(face && face->actionInterface());
    // The spy is set up before the action, so a click that arrives at once is counted too.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    face->actionInterface()->doAction(name);
    // Only a press ends in a click. A toggle changes the state at once and emits toggled, not
    // clicked, so waiting for a click would run out of time.
    if (name == QAccessibleActionInterface::pressAction()) {
        // A click that has already come passes at once; otherwise the event loop runs for up to
        // 2000 ms until it does.
        EXPECT_TRUE(!clicked.isEmpty() || clicked.wait(2000)) << "no click arrived";
    }
}

// The actions a screen reader is offered, but for moving the focus there.
QStringList Presses(QAbstractButton* button)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    // A button without an action interface gives an empty list, which the callers report as a
    // failure.
    QStringList names = face && face->actionInterface() ? face->actionInterface()->actionNames() : QStringList();
    names.removeAll(QAccessibleActionInterface::setFocusAction());
    return names;
}

struct GridButtonCase {
    const char* button; // the start of its caption
    // Brings a fresh window to where the button is enabled and has something to do. It runs once
    // for each window opened, so it must give the same result every time.
    std::function<void(Screen&)> before;
};

// Prints the caption alone, as a std::function has no readable form.
void PrintTo(const GridButtonCase& c, std::ostream* os)
{
    *os << c.button;
}

class GridButton : public testing::TestWithParam<GridButtonCase> {};

// A mouse click in one window gives the state to expect. Then each action the button offers is
// tried in a window of its own, prepared the same way, and must end in that same state.
TEST_P(GridButton, DoesThroughAScreenReaderWhatAClickDoes)
{
    const GridButtonCase& c = GetParam();
    std::string clicked;
    {
        Screen w;
        w.Open();
        w.OpenGrid();
        c.before(w);
        // Besides giving the state to compare with, this call clears the messages from the
        // preparation, so the next one holds only what the click caused.
        const std::string before = w.State();
        QPushButton* button = w.Button(c.button);
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        clicked = w.State();
        // Without this check a dead button would pass, since an action that did nothing would
        // match a click that did nothing.
        EXPECT_NE(clicked, before) << "a click did nothing";
    }
    // This window serves only to read the action names, after the same preparation as the others;
    // nothing is pressed in it.
    Screen probe;
    probe.Open();
    probe.OpenGrid();
    c.before(probe);
    const QStringList names = Presses(probe.Button(c.button));
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // A new window for each action, because the one before may have changed the table or
        // closed the grid.
        Screen w;
        w.Open();
        w.OpenGrid();
        c.before(w);
        // Called for its side effect: it takes the preparation's messages, as was done before the
        // click.
        w.State();
        DoAction(w.Button(c.button), name);
        EXPECT_EQ(w.State(), clicked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReader, GridButton,
    testing::Values(GridButtonCase{"Scale",
                                   [](Screen& w) {
                                       w.ClickCell(0, 1);
                                       // Scale asks for a number, so its answer must wait in the
                                       // queue before the button is used.
                                       w.dialogs.AnswerText({"2"});
                                   }},
                    GridButtonCase{"Put back",
                                   [](Screen& w) {
                                       // A changed cell gives Put back something to undo, and the
                                       // second click makes that cell the current one again.
                                       w.ClickCell(0, 1);
                                       w.TypeInCell("7");
                                       w.ClickCell(0, 1);
                                   }},
                    GridButtonCase{"The file's order", [](Screen& w) { w.ClickHeader(1); }},
                    GridButtonCase{"Compare with", [](Screen& w) { w.dialogs.AnswerFile({w.dir.PathOf("theirs.cfg")}); }},
                    GridButtonCase{"Only differences", [](Screen& w) { w.Compare(); }},
                    GridButtonCase{"Take theirs",
                                   [](Screen& w) {
                                       w.Compare();
                                       w.ClickCell(0, 1);
                                   }},
                    GridButtonCase{"Take their line",
                                   [](Screen& w) {
                                       w.Compare();
                                       w.ClickCell(0, 1);
                                   }},
                    GridButtonCase{"Add entry",
                                   [](Screen& w) {
                                       w.Compare();
                                       // Row 4 is ECHO, which only the other table has, so there
                                       // is an entry to add.
                                       w.ClickCell(4, 1);
                                   }},
                    GridButtonCase{"Close", [](Screen&) {}}));

// Toggled twice, the checkable button and its command agree each time.
TEST(ScreenReader, OnlyDifferencesToggledShowsWhatItSays)
{
    Screen w;
    w.Open();
    w.OpenGrid();
    w.Compare();
    QPushButton* only = w.Button("Only differences");
    // Being checkable, the button offers a toggle and no press, so its command has to follow the
    // toggled state and not only a click.
    ASSERT_EQ(Presses(only), QStringList{QAccessibleActionInterface::toggleAction()});
    DoAction(only, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(only->isChecked());
    // BRAVO is alike in both tables and drops out. ALPHA differs in one value, CHARLIE and DELTA
    // are missing from theirs, and ECHO is only there.
    EXPECT_EQ(w.Column(0), (std::vector<std::string>{"ALPHA", "CHARLIE", "DELTA", "ECHO"}));
    DoAction(only, QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(only->isChecked());
    // All rows are back: the table's own four and ECHO.
    EXPECT_EQ(w.Model()->rowCount(), 5);
    // Its key does the same, and the button follows.
    QTest::keyClick(w.View(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(only->isChecked());
    EXPECT_EQ(w.Model()->rowCount(), 4);
}

struct MainButtonCase {
    const char* button; // object name
    // Prepares the editor so that a click makes a visible change; run anew for every window.
    std::function<void(Editor&)> before;
};

void PrintTo(const MainButtonCase& c, std::ostream* os)
{
    *os << c.button;
}

class MainButton : public testing::TestWithParam<MainButtonCase> {};

// Works as the grid's test does, with a state that also covers the file on disk, because a button
// here can save.
TEST_P(MainButton, DoesThroughAScreenReaderWhatAClickDoes)
{
    const MainButtonCase& c = GetParam();
    // Takes the messages as it reads them, so calling it after the preparation clears them for the
    // next call.
    const auto state = [](Editor& w) {
        std::string shown;
        for (const Shown& box : w.dialogs.Take())
            shown += "|" + box.kind + ":" + box.text;
        // Each part catches a different effect: the text a change to the table, the file a save,
        // the paste mark a copy, and the last two a closed window or an opened grid.
        return w.ViewText() + "|" + w.dir.Read("handling.cfg") + shown + (w.form->Button6->isEnabled() ? "|paste" : "")
               + (w.form->isVisible() ? "|shown" : "|closed") + (w.form->findChild<QDialog*>("Grid") ? "|grid" : "");
    };
    std::string clicked;
    QStringList names;
    {
        Editor w;
        w.Open();
        c.before(w);
        const std::string before = state(w);
        auto* button = w.form->findChild<QAbstractButton*>(c.button);
        ASSERT_TRUE(button && button->isEnabled());
        // The names are read before the click, which may close the window or change the buttons.
        names = Presses(button);
        QTest::mouseClick(button, Qt::LeftButton);
        clicked = state(w);
        EXPECT_NE(clicked, before) << "a click did nothing";
    }
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Editor w;
        w.Open();
        c.before(w);
        state(w);
        DoAction(w.form->findChild<QAbstractButton*>(c.button), name);
        EXPECT_EQ(state(w), clicked);
    }
}

// Save needs a change to write. Paste needs a line copied from one entry and another entry picked,
// since pasting a line over itself would leave the text as it was.
INSTANTIATE_TEST_SUITE_P(ScreenReader, MainButton,
                         testing::Values(MainButtonCase{"Button1",
                                                        [](Editor& w) {
                                                            w.Pick(0);
                                                            w.Type(w.Field("b"), "5");
                                                        }},
                                         MainButtonCase{"Button2", [](Editor& w) { ChangeAlpha(w); }},
                                         MainButtonCase{"Button3", [](Editor&) {}},
                                         MainButtonCase{"Button4", [](Editor&) {}},
                                         MainButtonCase{"Button5", [](Editor& w) { w.Pick(1); }},
                                         MainButtonCase{"Button6",
                                                        [](Editor& w) {
                                                            w.Pick(1);
                                                            w.Click(w.form->Button5);
                                                            w.Pick(0);
                                                        }},
                                         MainButtonCase{"GridButton", [](Editor&) {}}));

} // namespace
