// A question a save asks comes first: no progress box covers it or takes
// its keys, and the keys answer it as they do when no save runs.

#include "app/messageboxes.h"
#include "editor/main.h"
#include "tests/support/windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct KeyCase {
    Qt::Key key;
    bool saved; // the answer was Yes
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << QKeySequence(c.key).toString().toStdString();
}

class SaveQuestion : public testing::TestWithParam<KeyCase> {};

TEST_P(SaveQuestion, IsAnsweredByItsKeysWithNoProgressShown)
{
    TempFolder dir;
    dir.Write("handling.cfg", Cars);
    MessageBoxes boxes;
    TForm1 form(boxes, dir.Path(), 0); // the progress shows at once
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.cbCar->setCurrentIndex(0);
    emit form.cbCar->activated(0);
    QTest::mouseClick(form.Button1, Qt::LeftButton); // Modify
    dir.Write("handling.cfg", Cars + "; another program's line\r\n");

    bool asked = false;
    bool progressShown = true;
    QWidget* owner = nullptr;
    // Once the question has been up for a while, as a user reads it, a key
    // is pressed where the keyboard's focus is. A question the key did not
    // reach would wait for ever: it fails the test instead.
    std::function<void(int)> look = [&](int tries) {
        QMessageBox* box = nullptr;
        bool progress = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* question = qobject_cast<QMessageBox*>(widget); question && question->isVisible())
                box = question;
            progress = progress || (qobject_cast<QProgressDialog*>(widget) && widget->isVisible());
        }
        // Up and holding the keyboard's focus: under load, Wine shows a box
        // before it gives it the focus.
        QWidget* focus = QApplication::focusWidget();
        if (!box || (focus && !box->isAncestorOf(focus) && focus != box && tries > 0)) {
            if (tries > 0)
                QTimer::singleShot(50, [&, tries] { look(tries - 1); });
            return;
        }
        asked = true;
        progressShown = progress;
        owner = box->parentWidget();
        QTest::keyClick(focus ? focus : box, GetParam().key);
        QTimer::singleShot(5000, box, [box] {
            ADD_FAILURE() << "the key did not answer the question";
            box->done(QMessageBox::No);
        });
    };
    QTimer::singleShot(200, [&] { look(200); });
    QTest::mouseClick(form.Button2, Qt::LeftButton); // Save
    EXPECT_TRUE(asked);
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(owner, &form);
    EXPECT_EQ(form.Modified, !GetParam().saved);
    EXPECT_EQ(dir.Read("handling.cfg") == Cars + "; another program's line\r\n", !GetParam().saved);
}

// No is the preset, so Return keeps the other program's work.
INSTANTIATE_TEST_SUITE_P(Questions, SaveQuestion,
                         testing::Values(KeyCase{Qt::Key_Y, true}, KeyCase{Qt::Key_N, false}, KeyCase{Qt::Key_Return, false},
                                         KeyCase{Qt::Key_Escape, false}));

} // namespace

namespace {

// The window could not be built: its error is still shown, in a box of no
// window's.
TEST(Questions, AnErrorAfterTheWindowFailedHasABoxOfItsOwn)
{
    TempFolder dir;
    dir.MakeUnreadable("handling.cfg");
    MessageBoxes boxes;
    std::string error;
    try {
        TForm1 form(boxes, dir.Path(), 0);
    } catch (const std::exception& e) {
        error = e.what();
    }
    ASSERT_FALSE(error.empty());
    QWidget* owner = reinterpret_cast<QWidget*>(1);
    QTimer::singleShot(100, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                owner = box->parentWidget();
                box->done(QMessageBox::Ok);
            }
        }
    });
    boxes.Error(nullptr, QString::fromStdString(error));
    EXPECT_EQ(owner, nullptr);
}

} // namespace

namespace {

// The question box up now, if any.
QMessageBox* QuestionUp()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Once a question is up, `act` is done to it; a question it left up is
// answered Yes a moment later, and whether it was left up is recorded.
void WhenAsked(const std::function<void(QMessageBox&)>& act, bool* leftUp)
{
    QTimer::singleShot(50, [act, leftUp] {
        QMessageBox* box = QuestionUp();
        if (!box) {
            WhenAsked(act, leftUp);
            return;
        }
        act(*box);
        QTimer::singleShot(100, [leftUp, box = QPointer<QMessageBox>(box)] {
            *leftUp = box && box->isVisible();
            if (*leftUp)
                box->button(QMessageBox::Yes)->click();
        });
    });
}

// A window with Alpha's Mass changed and not saved, on real boxes.
struct Changed {
    TempFolder dir;
    MessageBoxes boxes;
    std::unique_ptr<TForm1> form;

    Changed()
    {
        dir.Write("handling.cfg", Cars);
        dir.Write("pedstats.dat", Peds);
        form = std::make_unique<TForm1>(boxes, dir.Path());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->cbCar->setFocus();
        QTest::keyClick(form->cbCar, Qt::Key_F4);
        QTest::keyClick(form->cbCar->view(), Qt::Key_Home);
        QTest::keyClick(form->cbCar->view(), Qt::Key_Return);
        QLineEdit* mass = form->ValueFields(0)[0];
        mass->setFocus();
        mass->selectAll();
        QTest::keyClicks(mass, "5");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_TRUE(form->Modified);
    }
};

struct KeyOnExit {
    Qt::Key key;
};

void PrintTo(const KeyOnExit& c, std::ostream* os)
{
    *os << QKeySequence(c.key).toString().toStdString();
}

class ExitQuestion : public testing::TestWithParam<KeyOnExit> {};

// Neither Return nor Escape throws the changes away: No is the preset.
TEST_P(ExitQuestion, KeepsTheWindowAndItsChangesOnAKey)
{
    Changed w;
    bool leftUp = false;
    WhenAsked([](QMessageBox& box) { QTest::keyClick(&box, GetParam().key); }, &leftUp);
    QTest::mouseClick(w.form->Button3, Qt::LeftButton); // Exit
    EXPECT_FALSE(leftUp);
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_TRUE(w.form->Modified);
}

INSTANTIATE_TEST_SUITE_P(Questions, ExitQuestion, testing::Values(KeyOnExit{Qt::Key_Return}, KeyOnExit{Qt::Key_Escape}));

struct LeftUpCase {
    const char* what;
    std::function<void(QMessageBox&)> act;
};

void PrintTo(const LeftUpCase& c, std::ostream* os)
{
    *os << c.what;
}

class SaveChangesQuestion : public testing::TestWithParam<LeftUpCase> {};

// Its No throws the changes away: neither Escape nor the box's close
// answers it, and Yes then saves them.
TEST_P(SaveChangesQuestion, IsAnsweredOnlyByYesOrNo)
{
    Changed w;
    bool leftUp = false;
    WhenAsked(GetParam().act, &leftUp);
    QTabBar* tabs = w.form->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_TRUE(leftUp);
    EXPECT_EQ(w.form->PageControl1->currentIndex(), 1);
    EXPECT_EQ(w.dir.Read("handling.cfg").find("ALPHA 5 "), Crlf({"; cars"}).size());
}

INSTANTIATE_TEST_SUITE_P(Questions, SaveChangesQuestion,
                         testing::Values(LeftUpCase{"Escape",
                                                    [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
                                         LeftUpCase{"its close", [](QMessageBox& box) { box.close(); }}));

} // namespace
