// The real boxes take the face the program chooses, as its window does:
// a message, a question, an error, and the boxes the grid opens.

#include "app/messageboxes.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"
#include "editor/window/fonts.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// While `open` shows a box, looks at the box and every control in it, and
// closes it with Escape.
std::vector<std::string> FacesOfTheBox(const std::function<void()>& open)
{
    // One string per widget, family and pixel size, as in "Arial 13". It stays empty when no box
    // was ever found, which the test checks for.
    std::vector<std::string> faces;
    // Timers still waiting when `open` returns go with it, unrun.
    QObject alive;
    // Looks again every 20 ms, up to 250 times, so about five seconds. The waits inside `open` use
    // up tries too, since timers also run while those waits handle events.
    std::function<void(int)> look = [&](int tries) {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            if (tries > 0)
                QTimer::singleShot(20, &alive, [&, tries] { look(tries - 1); });
            return;
        }
        QList<QWidget*> widgets{box};
        widgets.append(box->findChildren<QWidget*>());
        for (const QWidget* widget : widgets) {
            faces.push_back(widget->font().family().toStdString() + " " + std::to_string(widget->font().pixelSize()));
        }
        // A modal box keeps `open` from returning, so it has to be closed from here.
        QTest::keyClick(box, Qt::Key_Escape);
    };
    // Queued before `open` is called: the box runs its own event loop inside that call, and the
    // look must fire there.
    QTimer::singleShot(0, &alive, [&] { look(250); });
    open();
    return faces;
}

TEST(BoxFaces, EveryBoxTakesTheWindowsFace)
{
    TempFolder dir;
    dir.Write("handling.cfg", Cars);
    dir.Write("pedstats.dat", Peds);
    dir.MakeUnreadable("weapon.dat");
    MessageBoxes boxes;
    TForm1 form(boxes, dir.Path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QFont face = WindowFont();
    const std::string expected = face.family().toStdString() + " " + std::to_string(face.pixelSize());

    // The cases run in order on one form, so each starts from what the ones before it left.
    const struct {
        const char* box;
        std::function<void()> open;
    } cases[] = {
        {"About", [&] { QTest::mouseClick(form.Button4, Qt::LeftButton); }},
        {"the grid's Scale box",
         [&] {
             form.activateWindow();
             // A failed ASSERT in here leaves only this lambda, not the test. No box then comes
             // up, and the empty list of faces is reported as well.
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
             QTest::keyClick(form.Button2, Qt::Key_T, Qt::ControlModifier);
             auto* grid = form.findChild<GridWindow*>();
             ASSERT_TRUE(grid);
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == grid; }));
             GridView* view = grid->View();
             // Clicks the first row's cell in column 1, so that Ctrl+M has a cell to work on.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
             QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier);
         }},
        {"the error of a table that cannot be read",
         [&] {
             QTabBar* tabs = form.PageControl1->tabBar();
             // Tabs count from 0, so this is the third one, whose table is the unreadable
             // weapon.dat.
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
         }},
        {"a question",
         [&] {
             QTest::keyClick(form.Memo3, Qt::Key_X);
             QTest::mouseClick(form.Button3, Qt::LeftButton); // Exit, asking; Escape keeps the window
         }},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faces = FacesOfTheBox(c.open);
        // Without this check a case that showed no box would pass, as the loop below would compare
        // nothing.
        EXPECT_FALSE(faces.empty()) << c.box << " showed no box";
        for (const std::string& shown : faces)
            EXPECT_EQ(shown, expected) << c.box;
    }
    EXPECT_TRUE(form.isVisible());
}

} // namespace
