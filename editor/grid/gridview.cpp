#include "gridview.h"

#include "gridproxy.h"
#include "namestrip.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

GridView::GridView(QWidget* parent) : QTableView(parent), names_(new NameStrip(this))
{
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    // A table may hold a million entries: no row is measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    // A header click sorts; selecting the column would make its top row the
    // current one, and pick that entry.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    horizontalHeader()->setHighlightSections(false);
    viewport()->installEventFilter(this);
    names_->hide();
}

GridProxy* GridView::Rows() const
{
    return qobject_cast<GridProxy*>(model());
}

QStyleOptionViewItem GridView::OptionFor(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (index == currentIndex() && hasFocus())
        option.state |= QStyle::State_HasFocus;
    return option;
}

void GridView::keyboardSearch(const QString& search)
{
    GridProxy* grid = Rows();
    if (!grid || search.isEmpty())
        return;
    // Letters typed in quick succession make one name's start.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool more = now - searched_ < QApplication::keyboardInputInterval();
    search_ = more ? search_ + search : search;
    searched_ = now;
    const int from = currentIndex().isValid() ? currentIndex().row() + (more ? 0 : 1) : 0;
    const int row = grid->FindName(search_, grid->rowCount() > 0 ? from % grid->rowCount() : 0);
    if (row >= 0)
        setCurrentIndex(grid->index(row, currentIndex().isValid() ? currentIndex().column() : 0));
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.column() == 0)
        return;
    // Scrolled by items or by pixels, a step left at a time until the cell
    // stands right of the names, or the names are in their own place.
    QScrollBar* bar = horizontalScrollBar();
    while (bar->value() > 0 && columnViewportPosition(index.column()) < columnWidth(0)) {
        const int step = horizontalScrollMode() == ScrollPerPixel ? columnWidth(0) - columnViewportPosition(index.column())
                                                                  : 1;
        bar->setValue(bar->value() - step);
    }
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.flags().testFlag(Qt::ItemIsEditable) && state() != EditingState)
        scrollTo(index);
    return QTableView::edit(index, trigger, event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // The names are drawn again whenever the table is.
    if (watched == viewport() && event->type() == QEvent::Paint && names_->isVisible())
        names_->update();
    return QTableView::eventFilter(watched, event);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    PlaceNames();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    PlaceNames();
}

void GridView::PlaceNames()
{
    // Only while the first column is scrolled out of its place.
    const bool scrolled = horizontalScrollBar()->value() > 0 && model() && model()->columnCount() > 1;
    names_->setVisible(scrolled);
    if (!scrolled)
        return;
    names_->setGeometry(viewport()->x(), horizontalHeader()->y(), columnWidth(0),
                        horizontalHeader()->height() + viewport()->height());
    names_->raise();
    names_->update();
}
