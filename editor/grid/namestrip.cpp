/*
 * Paints a copy of the view's column 0 from the view's own geometry, model and delegate, so the
 * strip holds no cell data. Painting starts at the first row in the viewport and stops at its
 * bottom edge. Strip and viewport coordinates differ vertically by the header's height, added when
 * painting and taken off for clicks.
 */
#include "namestrip.h"

#include "gridview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

NameStrip::NameStrip(GridView* view) : QWidget(view), view_(view)
{
    // The strip lies over the table as its child, so it fills its own background to hide the
    // columns scrolled beneath it.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QColor NameStrip::GridColor(const QStyleOptionViewItem& option) const
{
    return QColor(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view_)));
}

void NameStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QHeaderView* header = view_->horizontalHeader();
    const int top = header->height();
    QStyleOptionHeader section;
    section.initFrom(header);
    section.rect = QRect(0, 0, width(), top);
    section.section = 0;
    section.position = QStyleOptionHeader::Beginning;
    section.textAlignment = header->defaultAlignment();
    section.text = view_->model() ? view_->model()->headerData(0, Qt::Horizontal).toString() : QString();
    // The header's drawing leaves its clip on the painter.
    painter.save();
    style()->drawControl(QStyle::CE_Header, &section, &painter, header);
    painter.restore();
    if (!view_->model())
        return;
    const int height = view_->viewport()->height();
    // rowAt(0) is -1 when no row is there, which skips the loop.
    for (int row = view_->rowAt(0); row >= 0; ++row) {
        const int y = view_->rowViewportPosition(row);
        if (y >= height || row >= view_->model()->rowCount())
            break;
        const QModelIndex index = view_->model()->index(row, 0);
        QStyleOptionViewItem option = view_->OptionFor(index);
        // As the table draws a cell: its grid lines below and to the right.
        const QRect cell(0, top + y, width(), view_->rowHeight(row));
        // One pixel is kept right and below for the grid lines: a 120 by 20 cell paints 119 by 19.
        option.rect = cell.adjusted(0, 0, -1, -1);
        view_->itemDelegate()->paint(&painter, option, index);
        painter.setPen(GridColor(option));
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
}

void NameStrip::mousePressEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y() - view_->horizontalHeader()->height();
    // With a header 24 high, a click at 30 looks up viewport position 6; one on the header changes
    // no row, but still focuses the table.
    const int row = y >= 0 ? view_->rowAt(y) : -1;
    if (row >= 0 && view_->model())
        view_->setCurrentIndex(view_->model()->index(row, 0));
    view_->setFocus();
}
