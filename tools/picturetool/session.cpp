/*
 * Drives the main window and its grid through simulated keys and clicks. Each step ends in Settle,
 * so the next one finds the window's posted work done, and a step that cannot be carried out
 * throws through Require. OpenGrid comes before the calls that look up or click in the grid, as
 * they go through the pointer it sets.
 */
#include "session.h"

#include "editor/grid/gridproxy.h"
#include "editor/grid/gridview.h"
#include "editor/grid/gridwindow.h"
#include "editor/main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

namespace {

void Require(bool holds, const QString& what)
{
    if (!holds)
        throw std::runtime_error(what.toStdString());
}

} // namespace

Session::Session(Dialogs& dialogs, const QString& programDir) : form_(std::make_unique<TForm1>(dialogs, programDir))
{
    form_->show();
    Require(QTest::qWaitForWindowExposed(form_.get()), "the main window did not show");
    form_->activateWindow();
    Require(QTest::qWaitForWindowActive(form_.get()), "the main window did not take the keys");
    Settle();
}

Session::~Session() = default;

void Session::Pick(const QString& name)
{
    // F4 opens the list, the arrows walk down to the entry, Return picks it.
    auto* combo = form_->PageControl1->currentWidget()->findChild<QComboBox*>();
    const int entry = combo->findText(name);
    Require(entry >= 0, "no entry " + name + " in the list");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    Require(list->isVisible(), "the list did not open");
    // Home makes the count start at the first row whatever was current before: for entry 2, two
    // Downs lead from row 0 to row 2.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
}

GridWindow& Session::OpenGrid()
{
    Press(Qt::Key_T, Qt::ControlModifier);
    grid_ = form_->findChild<GridWindow*>();
    Require(grid_ && QTest::qWaitForWindowExposed(grid_), "Ctrl+T opened no grid");
    // Press sends keys to whatever has the focus, so the grid must be the active window before the
    // next one.
    Require(QTest::qWaitFor([this] { return QApplication::activeWindow() == grid_; }), "the grid did not take the keys");
    Settle();
    return *grid_;
}

void Session::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An active window may have no focused widget; the key then goes to the window itself.
    QWidget* at = QApplication::focusWidget();
    if (!at)
        at = QApplication::activeWindow();
    Require(at != nullptr, "no window has the keys");
    QTest::keyClick(at, key, modifiers);
    Settle();
}

int Session::Row(const QString& name) const
{
    // Rows are counted in the proxy, as the grid shows them, so a number found before a sort may
    // name another entry after it.
    const GridProxy* rows = grid_->Rows();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data().toString() == name)
            return row;
    }
    throw std::runtime_error("no row " + name.toStdString() + " in the grid");
}

int Session::Column(const QString& caption) const
{
    const GridProxy* rows = grid_->Rows();
    for (int column = 0; column < rows->columnCount(); ++column) {
        if (rows->headerData(column, Qt::Horizontal).toString() == caption)
            return column;
    }
    throw std::runtime_error("no column " + caption.toStdString() + " in the grid");
}

void Session::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    GridView* view = grid_->View();
    const QModelIndex cell = grid_->Rows()->index(row, column);
    // Scrolling comes first, since visualRect gives the cell's place in the viewport as it is
    // scrolled now.
    view->scrollTo(cell);
    const QRect rect = view->visualRect(cell);
    Require(view->viewport()->rect().contains(rect.center()), "the cell is out of sight");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    Settle();
}

void Session::ClickHeader(int column)
{
    QHeaderView* header = grid_->View()->horizontalHeader();
    // The middle of the section, 5 pixels down: one that starts at 200 and is 60 wide is clicked
    // at x 230. Nothing scrolls here, so the column must already be in sight.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    Settle();
}

void Session::MouseAway(QWidget& window)
{
    QTest::mouseMove(&window, QPoint(window.width() + 50, window.height() + 50));
    Settle();
}

void Session::Settle()
{
    // A call posted by one that runs here runs at the next pass.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

void Session::Grab(QWidget& window, const QString& file)
{
    Settle();
    Require(window.grab().save(file, "PNG"), "cannot write " + file);
}
