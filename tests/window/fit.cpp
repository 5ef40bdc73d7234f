// Both windows on small screens and at large scales: each is whole on its
// screen's free area, and every button in reach of the mouse and the keys.
// CTest runs this suite on the test screen (800 by 800 at a scale of 1) and
// again on screens of 1024 and 1366 by 768 at scales 1, 1.5 and 2
// (PLOVIK_TEST_SCREEN); each test holds on whichever it runs on.

#include "editor/grid/filterfield.h"
#include "editor/grid/gridstatus.h"
#include "editor/grid/statuspart.h"
#include "editor/window/flowlayout.h"
#include "editor/window/messages.h"
#include "tests/support/gridfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QRect Available(const QWidget* widget)
{
    return widget->screen()->availableGeometry();
}

QRect OnScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Whole in sight: on the screen's free area, and cut off by nothing of its
// window (a scrolled surface, the window's edge).
void ExpectInSight(const QWidget* widget)
{
    EXPECT_TRUE(Available(widget).contains(OnScreen(widget))) << widget->objectName().toStdString();
    EXPECT_EQ(widget->visibleRegion(), QRegion(widget->rect())) << widget->objectName().toStdString();
    // Where a screen reader says it is.
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->rect(), OnScreen(widget)) << widget->objectName().toStdString();
}

// A click where the widget shows on the screen, as the mouse reaches it.
void ClickOnScreen(QWidget* widget)
{
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    QWidget* there = QApplication::widgetAt(middle);
    ASSERT_EQ(there, widget) << widget->objectName().toStdString();
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFromGlobal(middle));
}

std::vector<QPushButton*> ButtonsOf(const QWidget* window)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->window() == window)
            buttons.push_back(button);
    }
    return buttons;
}

// The main window at start: its frame, title bar and all, on the free
// area; the fixed layout whole where the area has room for it, else
// scrolled in a window as large as the area; each button in sight when it
// has the keys, and a click where it shows reaches it.
TEST(Fit, TheMainWindowIsOnTheScreenWithEveryButtonInReach)
{
    Editor w;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    const QRect available = Available(w.form.get());
    const QRect frame = w.form->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    const QSize layout(682, 513);
    const QSize room = available.size() - (frame.size() - w.form->size());
    if (room.width() >= layout.width() && room.height() >= layout.height()) {
        EXPECT_EQ(w.form->size(), layout);
        for (QPushButton* button : ButtonsOf(w.form.get()))
            ExpectInSight(button);
    } else {
        EXPECT_EQ(w.form->size(), layout.boundedTo(room));
    }
    // The keys at start are in sight, where the window scrolls too.
    ExpectInSight(QApplication::focusWidget());
    // The fixed layout itself is as it always is.
    EXPECT_EQ(w.form->PageControl1->geometry(), QRect(0, 0, 681, 425));
    EXPECT_EQ(w.form->Button4->geometry(), QRect(544, 456, 121, 25));

    // From the entry list round to the buttons by Tab: each in sight when
    // it has the keys, and a click where it shows reaches it.
    w.Pick(0); // Modify and Copy can act
    std::vector<QPushButton*> had;
    for (int press = 0; press < 40 && had.size() < 6; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button)
            continue;
        ExpectInSight(button);
        had.push_back(button);
        if (button == w.form->Button5)
            ClickOnScreen(button); // Copy: Paste can act now
        if (button == w.form->Button4) {
            ClickOnScreen(button);
            EXPECT_EQ(w.dialogs.Take(), std::vector<Shown>({{"inform", Messages::About().toStdString()}}));
        }
    }
    EXPECT_EQ(had, (std::vector<QPushButton*>{w.form->Button1, w.form->Button2, w.form->Button3, w.form->Button4,
                                              w.form->Button5, w.form->Button6}));
}

// The buttons of a window that can act, in the order they stand: line by
// line, each from the left.
std::vector<QPushButton*> InReadingOrder(std::vector<QPushButton*> buttons)
{
    std::erase_if(buttons, [](const QPushButton* button) { return !button->isEnabled(); });
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return buttons;
}

// The grid's window: whole on the free area, never needing more room than
// that, and every button whole in it, none over another, Tab going through
// them in the order they stand, and a click where one shows reaching it.
TEST(Fit, TheGridIsOnTheScreenWithEveryButtonInReach)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    const QRect available = Available(w.window);
    EXPECT_TRUE(available.contains(w.window->frameGeometry()));
    const QSize frame = w.window->frameGeometry().size() - w.window->size();
    EXPECT_LE(w.window->minimumWidth() + frame.width(), available.width());
    EXPECT_LE(w.window->minimumHeight() + frame.height(), available.height());
    const std::vector<QPushButton*> buttons = ButtonsOf(w.window);
    ASSERT_FALSE(buttons.empty());
    for (const QPushButton* button : buttons) {
        ExpectInSight(button);
        for (const QPushButton* other : buttons)
            EXPECT_TRUE(button == other || !OnScreen(button).intersects(OnScreen(other)))
                << button->text().toStdString() << " over " << other->text().toStdString();
    }

    std::vector<QPushButton*> had;
    for (int press = 0; press < 40; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == w.View())
            break;
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
            had.push_back(button);
    }
    EXPECT_EQ(had, InReadingOrder(buttons));
    // Made as small as it lets itself be, as a drag of its corner may: the
    // buttons wrap onto more lines, every one still whole in it.
    w.window->resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_LT(w.window->width(), 300);
    for (const QPushButton* button : buttons) {
        EXPECT_EQ(button->visibleRegion(), QRegion(button->rect())) << button->text().toStdString();
        for (const QPushButton* other : buttons)
            EXPECT_TRUE(button == other || !OnScreen(button).intersects(OnScreen(other)))
                << button->text().toStdString() << " over " << other->text().toStdString();
    }
    ClickOnScreen(w.Button("Close"));
    EXPECT_FALSE(w.window->isVisible());
}

// Every part of the status line at once, a comparison's naming a file in a
// long folder: the grid's window keeps its width, on the screen, through
// the comparison, its end and opening the grid again. A part too long is
// cut short in the middle, its whole text in its tooltip and told to a
// screen reader; the parts stand apart, a line between each two.
TEST(Fit, LongTextsInTheStatusLineNeverWidenTheGrid)
{
    Grid w;
    w.dir.Write("handling.cfg", KindCars + "; the end\r\n" + NumberLine("LATE", 4) + "\r\n");
    const std::string folder = "mods downloaded for the long summer of modding/"
                               "a mod whose folder is named with every word of its title/";
    w.dir.Write(folder + "theirs.cfg", Crlf({"; theirs", NumberLine("CAR01", 9)}));
    w.Open();
    w.OpenGrid();
    const QRect opened = w.window->frameGeometry();
    QTest::keyClick(w.View(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "CAR1");
    w.ClickCell(0, 1);
    w.dialogs.AnswerFile({w.dir.PathOf(folder + "theirs.cfg")});
    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window->frameGeometry(), opened);
    EXPECT_TRUE(Available(w.window).contains(w.window->frameGeometry()));

    const GridStatus* status = w.window->Status();
    std::vector<const StatusPart*> parts;
    for (const char* name : {"Shown", "Problems", "Unlisted", "Compared"}) {
        const auto* part = status->findChild<StatusPart*>(name);
        ASSERT_TRUE(part && part->isVisible()) << name;
        parts.push_back(part);
    }
    EXPECT_NE(parts.back()->Shown(), parts.back()->text()) << "the comparison's part is cut short";
    EXPECT_TRUE(parts.back()->text().contains(QDir::toNativeSeparators(QString::fromStdString(folder + "theirs.cfg"))));
    for (const StatusPart* part : parts) {
        const QString whole = part->text();
        EXPECT_TRUE(QRect(QPoint(0, 0), w.window->size()).contains(QRect(part->mapTo(w.window, QPoint(0, 0)), part->size())))
            << whole.toStdString();
        EXPECT_LE(part->fontMetrics().horizontalAdvance(part->Shown()), part->contentsRect().width()) << whole.toStdString();
        // The comparison's tip names the whole path, after the whole text.
        const QString tip = part == parts.back() ? QDir::toNativeSeparators(w.dir.PathOf(folder + "theirs.cfg")) : QString();
        const QString cut = part->Shown() != whole ? whole : QString();
        EXPECT_EQ(part->toolTip(), cut.isEmpty() || tip.isEmpty() ? cut + tip : cut + '\n' + tip) << whole.toStdString();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(const_cast<StatusPart*>(part));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text(QAccessible::Name), whole);
    }
    // Apart: left to right, a line between each two.
    std::vector<QRect> lines;
    for (const QFrame* line : status->findChildren<QFrame*>()) {
        if (line->frameShape() == QFrame::VLine && line->isVisible())
            lines.push_back(QRect(line->mapTo(w.window, QPoint(0, 0)), line->size()));
    }
    ASSERT_EQ(lines.size(), parts.size() - 1);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const int end = parts[i]->mapTo(w.window, QPoint(parts[i]->width(), 0)).x();
        const int next = parts[i + 1]->mapTo(w.window, QPoint(0, 0)).x();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QRect& line) { return line.left() >= end && line.right() < next; }))
            << "between " << parts[i]->objectName().toStdString() << " and " << parts[i + 1]->objectName().toStdString();
    }

    QTest::keyClick(w.View(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier); // End comparison
    EXPECT_EQ(w.window->frameGeometry(), opened);
    QTest::keyClick(w.View(), Qt::Key_Escape); // closes the grid
    ASSERT_FALSE(w.window->isVisible());
    w.OpenGrid();
    EXPECT_EQ(w.window->frameGeometry(), opened);
}

// Where the grid's window must cover some of the main window, it leaves
// the main window's buttons in sight uncovered, and covers its text view.
TEST(Fit, TheGridLeavesTheMainWindowsButtonsUncovered)
{
    Grid w;
    w.Open();
    w.OpenGrid();
    const QRect grid = w.window->frameGeometry();
    if (!grid.intersects(w.form->frameGeometry()))
        return; // beside it
    for (const QPushButton* button : ButtonsOf(w.form.get())) {
        const QRect shown = button->visibleRegion().boundingRect();
        if (!shown.isEmpty()) {
            EXPECT_FALSE(grid.intersects(QRect(button->mapToGlobal(shown.topLeft()), shown.size())))
                << button->text().toStdString();
        }
    }
    const QRect text = w.Memo()->visibleRegion().boundingRect();
    EXPECT_TRUE(grid.intersects(QRect(w.Memo()->mapToGlobal(text.topLeft()), text.size())));
}

} // namespace
