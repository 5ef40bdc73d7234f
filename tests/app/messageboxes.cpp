#include "app/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses the key in the question box once it is up.
void PressInBox(Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            PressInBox(key);
            return;
        }
        QTest::keyClick(box, key);
    });
}

struct ReturnCase {
    Dialogs::Preset preset;
    bool answer;
};

class Boxes : public testing::TestWithParam<ReturnCase> {};

// Return must not write over another program's work where No is the preset.
TEST_P(Boxes, ReturnGivesThePresetAnswer)
{
    MessageBoxes boxes;
    PressInBox(Qt::Key_Return);
    EXPECT_EQ(boxes.Ask(nullptr, "Save over it ?", GetParam().preset), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(MessageBoxes, Boxes,
                         testing::Values(ReturnCase{Dialogs::Preset::Yes, true}, ReturnCase{Dialogs::Preset::No, false}));

TEST(MessageBoxes, EscapeAnswersNo)
{
    MessageBoxes boxes;
    PressInBox(Qt::Key_Escape);
    EXPECT_FALSE(boxes.Ask(nullptr, "Save changes ?", Dialogs::Preset::Yes));
}

} // namespace
