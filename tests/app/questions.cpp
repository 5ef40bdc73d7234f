// A question a save asks comes first: no progress box covers it or takes
// its keys, and the keys answer it as they do when no save runs.

#include "app/messageboxes.h"
#include "editor/main.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
