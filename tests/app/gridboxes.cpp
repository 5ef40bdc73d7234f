// The grid's boxes as the program shows them: over the grid's window, which
// has the keys again once they have closed.

#include "app/messageboxes.h"
#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// A box as it was up: its kind and whose it was.
struct Seen {
    std::string kind;
    QWidget* parent;
    QWindow* over;
};

// Answers the boxes that come, in turn, by typing into each (over what it
// proposes) and pressing Return, once it is up and holds the keyboard's
// focus, as a user does.
class Answers {
public:
    explicit Answers(std::deque<QString> typed) : typed_(std::move(typed)) { Look(400); }
    std::vector<Seen> seen;

private:
    void Look(int tries)
    {
        QWidget* box = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        const bool up = box && box != last_ && focus && (focus == box || box->isAncestorOf(focus));
        if (!up) {
            if (tries > 0)
                QTimer::singleShot(20, &alive_, [this, tries] { Look(tries - 1); });
            else
                ADD_FAILURE() << "no box came up";
            return;
        }
        last_ = box;
        seen.push_back({qobject_cast<QInputDialog*>(box) ? "text" : "message", box->parentWidget(),
                        box->windowHandle()->transientParent()});
        const QString typed = typed_.front();
        typed_.pop_front();
        if (!typed.isEmpty()) {
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus, typed);
        }
        QTest::keyClick(focus, Qt::Key_Return);
        if (!typed_.empty())
            QTimer::singleShot(20, &alive_, [this] { Look(400); });
    }

    std::deque<QString> typed_;
    QWidget* last_ = nullptr;
    QObject alive_; // no look once gone
};

const std::string Numbers = Crlf({"; cars", Record("ALPHA", 31, "1"), Record("BRAVO", 31, "2")});

struct ScaleCase {
    const char* what;
    std::deque<QString> typed; // in each box
    std::vector<std::string> kinds;
    std::string mass; // ALPHA's, afterwards
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.what;
}

class ScaleBox : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleBox, IsOverTheGridWhichHasTheKeysAfterIt)
{
    const ScaleCase& c = GetParam();
    TempFolder dir;
    dir.Write("handling.cfg", Numbers);
    MessageBoxes boxes;
    TForm1 form(boxes, dir.Path());
    form.show();
    form.activateWindow();
    ASSERT_TRUE(HasTheKeys(&form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    auto* grid = form.findChild<GridWindow*>();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(HasTheKeys(grid));
    GridView* view = grid->View();
    const QRect mass = view->visualRect(grid->Rows()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mass.center());

    Answers answers(c.typed);
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(answers.seen.size(), c.kinds.size());
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        EXPECT_EQ(answers.seen[i].kind, c.kinds[i]);
        EXPECT_EQ(answers.seen[i].parent, grid);
        EXPECT_EQ(answers.seen[i].over, grid->windowHandle());
    }
    EXPECT_EQ(grid->Rows()->index(0, 1).data().toString().toStdString(), c.mass);
    ASSERT_TRUE(HasTheKeys(grid));
    EXPECT_EQ(QApplication::focusWidget(), view);
}

INSTANTIATE_TEST_SUITE_P(GridBoxes, ScaleBox,
                         testing::Values(ScaleCase{"scaled", {"3"}, {"text"}, "36"},
                                         ScaleCase{"no factor", {"x", ""}, {"text", "message"}, "12"}));

} // namespace
