/*
 * Builds the text of test tables and drives the grid window with synthetic keys, clicks and
 * events, reading back what its view and model show. The constructor writes the table; OpenGrid
 * then has to run before the cell, header, menu and button helpers, since they reach everything
 * through the window pointer it sets. Model attaches Qt's model testers, and their warnings become
 * test failures through the message handler that ModelFaults installs. The text builders share one
 * rule for default values, so an expected line can be stated by its differences alone.
 */
#include "gridfixture.h"

#include "editor/grid/gridmodel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Stands in for the process's Qt message handler. It does not call the previous one, so messages
// that are no model fault are dropped while it is installed.
void FailOnModelFaults(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category may be null, and a string_view cannot be built from null, so the pointer is
    // tested first.
    const bool tester = context.category && std::string_view(context.category) == "qt.modeltest";
    // The tester's warnings quote the expressions compared; these two are the texts it remembered
    // of rows beside a change, which here already read their new lines.
    if (tester && type == QtWarningMsg && !message.contains("(c.next)") && !message.contains("(c.last)"))
        ADD_FAILURE() << message.toStdString();
}

// Records a menu's items as it shows.
struct MenuWatch : QObject {
    MenuItems items;
    // Installed on the application, so it sees the events of every widget and picks out menus
    // being shown. Items are keyed by text: of two with the same text the later one stays.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::Show) {
            for (QAction* action : menu->actions())
                items[action->text()] = {action->shortcut().toString(QKeySequence::NativeText), action->isEnabled()};
        }
        // False lets the event go on to the menu, which would otherwise not get its Show.
        return false;
    }
};

} // namespace

// Fields count from 2, the name being field 1, so 31 values end at field 32. NumberLine("ALPHA",
// 3) starts "ALPHA 6.5 9.5", has 0x1F as field 30 and ends in 96.5, with no space after it.
std::string NumberLine(const std::string& name, int n, int fields)
{
    std::string line = name;
    for (int field = 2; field < fields + 2; ++field)
        line += ' ' + (field == 30 ? std::string("0x1F") : std::to_string(n * field) + ".5");
    return line;
}

// Field 2 reads 6.5, 2.5, 4.5, 10.5 down the file, so the order by number (BRAVO, CHARLIE, ALPHA,
// DELTA) differs from file order and from the order as text, where 10.5 comes first.
const std::string Numbers = Crlf(
    {"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)});

std::string KindLine(int n)
{
    // Padded to two digits, so that the names sort as text in the order of their numbers.
    const std::string name = (n < 10 ? "CAR0" : "CAR") + std::to_string(n);
    switch (n) {
    case 4:
        // Field 3 would be 12.5; the comma makes it the odd one of its column.
        return Edited(name, n, {{3, "3,1"}});
    case 7:
        // What NumberLine gives for 7 in fields 2 and 3; the line ends there, so columns from
        // field 4 on have 20 values, not 21.
        return name + " 14.5 21.5";
    case 12:
        return Edited(name, n, {{2, "heavy"}});
    default:
        return NumberLine(name, n);
    }
}

const std::string KindCars = [] {
    std::vector<std::string> lines{"; cars"};
    for (int n = 1; n <= 21; ++n)
        lines.push_back(KindLine(n));
    return Crlf(lines);
}();

// A given value wins over the default, even for field 30; keys outside 2 to 32 have no effect.
// Composed("CAR04", 4, {{3, "3,1"}}) starts "CAR04 8.5 3,1 16.5" and ends with a space.
std::string Composed(const std::string& name, int n, const std::map<int, std::string>& values)
{
    std::string line = name;
    for (int field = 2; field <= 32; ++field) {
        const auto value = values.find(field);
        line += ' '
                + (value != values.end() ? value->second
                   : field == 30         ? std::string("0x1F")
                                         : std::to_string(n * field) + ".5");
    }
    return line + ' ';
}

// Composed's line without its last space, so with no values given it equals NumberLine's.
std::string Edited(const std::string& name, int n, const std::map<int, std::string>& values)
{
    const std::string line = Composed(name, n, values);
    return line.substr(0, line.size() - 1);
}

// The handler is one for the whole process. Objects of this type must end in the reverse order of
// their making, or an outdated handler is put back.
ModelFaults::ModelFaults() : previous(qInstallMessageHandler(FailOnModelFaults)) {}

ModelFaults::~ModelFaults()
{
    qInstallMessageHandler(previous);
}

// The model is the tester's parent and deletes it. Warning mode reports through Qt's messages
// instead of aborting, so a fault fails the test only while a ModelFaults lives.
void ModelFaults::Test(QAbstractItemModel* model)
{
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning, model);
}

Grid::Grid()
{
    dir.Write("handling.cfg", Numbers);
}

Grid::~Grid() = default;

// A failed ASSERT leaves only this function, so the caller goes on with window possibly still
// null.
void Grid::OpenGrid()
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // No widget may have the focus; the key then goes to the main window itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.get(), Qt::Key_T, Qt::ControlModifier);
    window = form->findChild<GridWindow*>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

GridProxy* Grid::Model() const
{
    GridProxy* model = window->Rows();
    // Testers are added once for each proxy seen; without this check every call would add two
    // more.
    if (model && model != tested) {
        for (QAbstractItemModel* checked :
             {static_cast<QAbstractItemModel*>(model->FileOrder()), static_cast<QAbstractItemModel*>(model)})
            ModelFaults::Test(checked);
        tested = model;
    }
    return model;
}

std::string Grid::Cell(int row, int column) const
{
    return Model()->index(row, column).data().toString().toStdString();
}

std::vector<std::string> Grid::Column(int column) const
{
    std::vector<std::string> cells;
    for (int row = 0; row < Model()->rowCount(); ++row)
        cells.push_back(Cell(row, column));
    return cells;
}

void Grid::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    // In sight first, as a user scrolls to a cell before clicking it: a
    // click beside the viewport lands wherever the view scrolls meanwhile.
    const QModelIndex index = Model()->index(row, column);
    EXPECT_TRUE(index.isValid()) << row << ", " << column;
    View()->scrollTo(index);
    const QRect cell = View()->visualRect(index);
    // EXPECT records a miss but the click still follows.
    EXPECT_TRUE(View()->viewport()->rect().contains(cell.center())) << row << ", " << column;
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, cell.center());
    Settle();
}

void Grid::Settle()
{
    // A call posted by one that runs here runs at the next pass.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// Aims at the middle of the section: one at 100 and 80 wide is clicked at x 140. Nothing is
// scrolled here, so the section must already be in sight.
void Grid::ClickHeader(int column)
{
    QHeaderView* header = View()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
}

// The first character goes to the view, which opens the editor; the rest go to whatever then has
// the focus. The text must not be empty.
void Grid::TypeInCell(const QString& text, Qt::Key end, Qt::KeyboardModifiers modifiers)
{
    TypeChar(View(), text[0]);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, View()) << "no editor opened";
    for (qsizetype i = 1; i < text.size(); ++i)
        TypeChar(editor, text[i]);
    QTest::keyClick(editor, end, modifiers);
    QCoreApplication::processEvents(); // the edit is applied once its box has closed
}

void Grid::Activate(QWidget* active)
{
    active->activateWindow();
    ASSERT_TRUE(HasTheKeys(active));
}

void Grid::DropEdit()
{
    QWidget* editor = QApplication::focusWidget();
    // Escape may go only to a box inside the view; sent elsewhere it would act on something other
    // than the edit.
    ASSERT_TRUE(editor && editor != View() && View()->isAncestorOf(editor)) << "no cell is being edited";
    QTest::keyClick(editor, Qt::Key_Escape);
}

bool Grid::Marked(int row, int column) const
{
    return Model()->index(row, column).data(GridModel::ChangedRole).toBool();
}

// Sends the help event straight to the viewport, so no hover delay has to pass.
std::string Grid::TipOf(int row, int column) const
{
    const QRect cell = View()->visualRect(Model()->index(row, column));
    QHelpEvent help(QEvent::ToolTip, cell.center(), View()->viewport()->mapToGlobal(cell.center()));
    // A cell without a tip leaves the event ignored, and the last tip fading.
    const bool shown = QApplication::sendEvent(View()->viewport(), &help) && help.isAccepted();
    const QString tip = shown && QToolTip::isVisible() ? QToolTip::text() : QString();
    // Hidden at once, so that the next call cannot read this tip as its own.
    QToolTip::hideText();
    return tip.toStdString();
}

bool Grid::Differs(int row, int column) const
{
    return Model()->index(row, column).data(GridModel::DiffersRole).toBool();
}

MenuItems Grid::ChooseInMenu(int row, int column, const QString& text)
{
    MenuWatch watch;
    qApp->installEventFilter(&watch);
    // Queued before the menu is asked for: a menu that runs its own event loop keeps sendEvent
    // below from returning, and only a call already waiting can click in it.
    QTimer::singleShot(0, &watch, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu";
            return;
        }
        for (QAction* action : menu->actions()) {
            // Clicked with the mouse, not triggered, so a disabled item stays unchosen. An empty
            // text chooses nothing and only collects the items.
            if (!text.isEmpty() && action->text() == text)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        // A disabled item, or none chosen, leaves it open.
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at = View()->visualRect(Model()->index(row, column)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(View()->viewport(), &event);
    // Removed before the posted events run, so a menu they might show is not recorded.
    qApp->removeEventFilter(&watch);
    QCoreApplication::processEvents();
    // A menu closed gives the keys back to its window, as the system does;
    // the offscreen platform leaves them nowhere.
    if (!QApplication::activeWindow() && window->isVisible())
        Activate(window);
    return watch.items;
}

// Returns the first match. Without one the failure is recorded but the test goes on, so the caller
// gets null.
QPushButton* Grid::Button(const QString& start) const
{
    Settle();
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text().startsWith(start))
            return button;
    }
    ADD_FAILURE() << "no button " << start.toStdString();
    return nullptr;
}
