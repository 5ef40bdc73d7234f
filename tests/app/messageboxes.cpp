/*
 * Puts the real message boxes and file dialog up and checks what each key, close or button makes
 * them answer. A call under test returns only once its box is gone, so each test first queues a
 * timer; its callback runs while the call waits, finds the active modal widget, notes what the
 * test needs and then acts on it. The notes go into locals of the test, which are compared after
 * the call has returned. Most tests are parameterised, with a struct that pairs the act with the
 * answer expected.
 */
#include "app/messageboxes.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Presses the key in the question box once it is up.
void PressInBox(Qt::Key key)
{
    // This must be queued before the call that opens the box, since that call blocks. The key is
    // captured by value because PressInBox has returned long before the timer fires.
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            // Each retry is a fresh timer, so the event loop gets a turn between tries in which
            // the box can come up.
            PressInBox(key);
            return;
        }
        QTest::keyClick(box, key);
    });
}

struct ReturnCase {
    Dialogs::Preset preset;
    // What Ask returns: true for Yes, false for No.
    bool answer;
};

class Boxes : public testing::TestWithParam<ReturnCase> {};

// Return must not write over another program's work where No is the preset.
TEST_P(Boxes, ReturnGivesThePresetAnswer)
{
    MessageBoxes boxes;
    PressInBox(Qt::Key_Return);
    // Escape::No is passed in both cases and plays no part here, since only Return is pressed. The
    // preset alone decides between true and false.
    EXPECT_EQ(boxes.Ask(nullptr, "Save over it ?", GetParam().preset, Dialogs::Escape::No), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(MessageBoxes, Boxes,
                         testing::Values(ReturnCase{Dialogs::Preset::Yes, true}, ReturnCase{Dialogs::Preset::No, false}));

struct EscapeCase {
    const char* what;
    Dialogs::Escape escape;
    bool close; // the box's close, not the Escape key
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name when it
// fails; otherwise it would dump the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Escapes : public testing::TestWithParam<EscapeCase> {};

// Escape and the box's close answer No, where a No loses nothing; where it
// would, they leave the question up, without a close button, and only
// Yes or No answers it.
TEST_P(Escapes, AnswerNoOrLeaveTheQuestionUp)
{
    const EscapeCase& c = GetParam();
    MessageBoxes boxes;
    bool up = false;
    // The start values differ from what the Escape::None cases expect, so a callback that never
    // ran could not pass them.
    bool closable = true;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // Read before the key or the close, because those may end the box.
        closable = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (c.close)
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
        QTimer::singleShot(100, [&, box = QPointer<QMessageBox>(box)] {
            up = box && box->isVisible();
            if (up)
                box->button(QMessageBox::Yes)->click();
        });
    });
    const bool yes = boxes.Ask(nullptr, "Save changes ?", Dialogs::Preset::Yes, c.escape);
    const bool answers = c.escape == Dialogs::Escape::No;
    // With Escape::No the box goes at once: yes is false, up is false and closable is true. With
    // Escape::None all three turn round: the box is still up, has no close button, and it is the
    // later click on Yes that makes Ask return true.
    EXPECT_EQ(yes, !answers);
    EXPECT_EQ(up, !answers);
    EXPECT_EQ(closable, answers);
}

INSTANTIATE_TEST_SUITE_P(MessageBoxes, Escapes,
                         testing::Values(EscapeCase{"Escape answers No", Dialogs::Escape::No, false},
                                         EscapeCase{"a close answers No", Dialogs::Escape::No, true},
                                         EscapeCase{"Escape answers nothing", Dialogs::Escape::None, false},
                                         EscapeCase{"a close answers nothing", Dialogs::Escape::None, true}));

struct ThreeCase {
    Qt::Key key;
    Dialogs::Answer answer;
};

void PrintTo(const ThreeCase& c, std::ostream* os)
{
    *os << QKeySequence(c.key).toString().toStdString();
}

class ThreeAnswers : public testing::TestWithParam<ThreeCase> {};

// Return writes the point form; Escape, as closing the box, writes nothing.
TEST_P(ThreeAnswers, EachKeyGivesItsAnswer)
{
    MessageBoxes boxes;
    PressInBox(GetParam().key);
    EXPECT_EQ(
        boxes.AskOrCancel(nullptr, "3,1 in Dim.x of COBRA: the other values there are numbers with a point. Write 3.1 ?"),
        GetParam().answer);
}

// Y and N are pressed without a modifier, so the plain letters must answer. Escape gives Cancel
// here, a third answer distinct from No, while AskWithThird below gives No for it.
INSTANTIATE_TEST_SUITE_P(MessageBoxes, ThreeAnswers,
                         testing::Values(ThreeCase{Qt::Key_Return, Dialogs::Answer::Yes},
                                         ThreeCase{Qt::Key_Y, Dialogs::Answer::Yes},
                                         ThreeCase{Qt::Key_N, Dialogs::Answer::No},
                                         ThreeCase{Qt::Key_Escape, Dialogs::Answer::Cancel}));

TEST(MessageBoxes, ClosingTheQuestionOfThreeAnswersCancels)
{
    MessageBoxes boxes;
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    EXPECT_EQ(boxes.AskOrCancel(nullptr, "Write 3.1 ?"), Dialogs::Answer::Cancel);
}

struct ThirdCase {
    const char* what;
    Dialogs::Preset preset;
    // Acts on the box while it is up; each case ends it in its own way, so that AskWithThird
    // returns.
    std::function<void(QMessageBox&)> act;
    Dialogs::Answer answer;
};

void PrintTo(const ThirdCase& c, std::ostream* os)
{
    *os << c.what;
}

class ThirdAnswer : public testing::TestWithParam<ThirdCase> {};

// Yes, No or the answer named: Return gives the preset, Escape and the
// box's close No, which keeps everything as it is.
TEST_P(ThirdAnswer, IsGivenByItsButtonAndNoByEscape)
{
    const ThirdCase& c = GetParam();
    MessageBoxes boxes;
    QString third;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // The named button is told from Yes and No by its ActionRole. Its text is copied out now,
        // before the act ends the box.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                third = button->text();
        }
        c.act(*box);
    });
    EXPECT_EQ(boxes.AskWithThird(nullptr, "Load it again ?", "Compare", c.preset), c.answer);
    EXPECT_EQ(third, "Compare");
}

// The case for the third button has No as its preset, and the two Return cases differ in nothing
// but the preset, so no answer can come from a fixed default.
INSTANTIATE_TEST_SUITE_P(
    MessageBoxes, ThirdAnswer,
    testing::Values(ThirdCase{"Return, Yes preset", Dialogs::Preset::Yes,
                              [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Dialogs::Answer::Yes},
                    ThirdCase{"Return, No preset", Dialogs::Preset::No,
                              [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Dialogs::Answer::No},
                    ThirdCase{"Escape", Dialogs::Preset::Yes, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); },
                              Dialogs::Answer::No},
                    ThirdCase{"its close", Dialogs::Preset::Yes, [](QMessageBox& b) { b.close(); }, Dialogs::Answer::No},
                    ThirdCase{"the third button", Dialogs::Preset::No,
                              [](QMessageBox& b) {
                                  for (QAbstractButton* button : b.buttons()) {
                                      if (b.buttonRole(button) == QMessageBox::ActionRole)
                                          button->click();
                                  }
                              },
                              Dialogs::Answer::Third}));

struct OwnedCase {
    const char* what;
    // Takes the Dialogs interface, so one test body can run every kind of box and the calls go
    // through the base class.
    std::function<void(Dialogs&, QWidget*)> show;
};

void PrintTo(const OwnedCase& c, std::ostream* os)
{
    *os << c.what;
}

class OwnedBox : public testing::TestWithParam<OwnedCase> {};

// A box stands over its owner's window, which the system is told (on X11
// as WM_TRANSIENT_FOR): here a window that another one owns, as the grid's.
TEST_P(OwnedBox, StandsOverItsOwnersWindow)
{
    QWidget main;
    QDialog owner(&main);
    // Both windows are shown first because windowHandle() is null until a widget has its native
    // window, and the last check compares with the owner's handle.
    main.show();
    owner.show();
    MessageBoxes boxes;
    QWidget* parent = nullptr;
    QWindow* over = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        parent = box->parentWidget();
        // The transient parent belongs to the box's native window, so it has to be read before
        // Return closes the box.
        over = box->windowHandle()->transientParent();
        QTest::keyClick(box, Qt::Key_Return);
    });
    GetParam().show(boxes, &owner);
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(over, owner.windowHandle());
}

INSTANTIATE_TEST_SUITE_P(
    MessageBoxes, OwnedBox,
    testing::Values(OwnedCase{"inform", [](Dialogs& d, QWidget* owner) { d.Inform(owner, "Incorrect file"); }},
                    OwnedCase{"ask",
                              [](Dialogs& d, QWidget* owner) {
                                  // Yes is the preset, so the Return pressed by the test answers
                                  // this question as it ends the other boxes; Escape::None means
                                  // Escape would not.
                                  d.Ask(owner, "Save changes ?", Dialogs::Preset::Yes, Dialogs::Escape::None);
                              }},
                    OwnedCase{"error", [](Dialogs& d, QWidget* owner) { d.Error(owner, "Access denied."); }},
                    OwnedCase{"text", [](Dialogs& d, QWidget* owner) { d.AskText(owner, "Scale", "By:", "1.0"); }},
                    OwnedCase{"ask or cancel", [](Dialogs& d, QWidget* owner) { d.AskOrCancel(owner, "Write 3.1 ?"); }}));

// A file is picked in Qt's own dialog, over its owner, titled as asked,
// from the folder given, with the filters in their order; Escape picks none.
TEST(MessageBoxes, PickFileAsksInTheFolderOverItsOwner)
{
    QTemporaryDir folder;
    // The file has to exist, as the dialog is to accept its name as a pick. It is closed again at
    // once and stays empty.
    QFile file(folder.filePath("theirs.cfg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget owner;
    owner.show();
    MessageBoxes boxes;
    // The first round types the name and expects a path; the second presses Escape and expects
    // nullopt. The owner, folder, title and filters are checked in both.
    for (const bool pick : {true, false}) {
        QString shownIn;
        QString title;
        QStringList filters;
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            parent = dialog->parentWidget();
            shownIn = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // Elsewhere the name would match nothing, and the dialog wait.
            if (!pick || shownIn != QDir(folder.path()).absolutePath()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // This is the object name Qt gives the name field of its own dialog; a native dialog
            // would have no such child.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!name) {
                ADD_FAILURE() << "no name field";
                // Rejecting makes PickFile return, so a missing field ends as a failure and not as
                // a dialog that waits for ever.
                dialog->reject();
                return;
            }
            // Only the bare name is typed, so the absolute path expected below shows that the
            // dialog resolved it against the folder it was opened in.
            QTest::keyClicks(name, "theirs.cfg");
            QTest::keyClick(name, Qt::Key_Return);
        });
        const std::optional<QString> picked = boxes.PickFile(&owner, "Compare with", folder.path(),
                                                             {"Cars tables (*.cfg)", "All files (*)"});
        EXPECT_EQ(parent, &owner);
        EXPECT_EQ(shownIn, QDir(folder.path()).absolutePath());
        EXPECT_EQ(title, "Compare with");
        EXPECT_EQ(filters, (QStringList{"Cars tables (*.cfg)", "All files (*)"}));
        if (pick)
            EXPECT_EQ(picked, std::optional<QString>(QDir(folder.path()).absoluteFilePath("theirs.cfg")));
        else
            EXPECT_EQ(picked, std::nullopt);
    }
}

} // namespace
