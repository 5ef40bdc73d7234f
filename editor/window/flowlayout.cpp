/*
 * Wraps widgets into lines by one routine, Lay, which serves both for measuring and for placing,
 * so the height promised for a width is the height then used. The size hints are worked out apart
 * from it, from the items' own sizes. Items that are empty, as those of hidden widgets are, take
 * no room and no gap.
 */
#include "flowlayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(int spacing)
{
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    // Deletes the layout items alone; the widgets belong to their parent widget.
    for (const Item& item : items_)
        delete item.item;
}

void FlowLayout::AddWidget(QWidget* widget, Place place)
{
    addChildWidget(widget);
    items_.push_back({new QWidgetItem(widget), place});
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.push_back({item, Place::Next});
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].item : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // From here the item is the caller's to delete.
    QLayoutItem* item = items_[static_cast<size_t>(index)].item;
    items_.erase(items_.begin() + index);
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // A height of 0 does no harm: Lay wraps by width alone and never reads the rectangle's height.
    return Lay(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as its widest item; a line high where it has one.
    QSize size(0, 0);
    for (const Item& item : items_) {
        if (!item.item->isEmpty())
            size = size.expandedTo(item.item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const
{
    // Every item on one line, as wide as that takes.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const Item& item : items_) {
        if (item.item->isEmpty())
            continue;
        const QSize hint = item.item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    // One gap fewer than items shown; the max keeps an empty layout from counting a negative gap.
    width += std::max(0, shown - 1) * spacing();
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Lay(rect, true);
}

int FlowLayout::Lay(const QRect& rect, bool move) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const int gap = spacing();
    int x = area.left();
    int y = area.top();
    int bottom = area.top(); // of the lines laid so far
    bool lineEmpty = true;
    for (const Item& item : items_) {
        if (item.item->isEmpty())
            continue;
        const QSize hint = item.item->sizeHint();
        // An item wider than the area is narrowed to it rather than running off the edge.
        const QSize size(std::min(hint.width(), area.width()), hint.height());
        // The first item of a line never wraps, or one that is too wide would leave a blank line
        // above it. In an area 100 wide with gaps of 6, items of 40, 40 and 30 start at 0, 46 and
        // 92; 92 + 30 passes 100, so the third goes to the next line.
        if (!lineEmpty && (item.place == Place::NewLine || x + size.width() > area.left() + area.width())) {
            y = bottom + gap;
            x = area.left();
        }
        const int left = item.place == Place::RightEnd ? area.left() + area.width() - size.width() : x;
        if (move)
            item.item->setGeometry(QRect(QPoint(left, y), size));
        x = left + size.width() + gap;
        bottom = std::max(bottom, y + size.height());
        lineEmpty = false;
        // Past the right edge, so that even an item of no width fails the room test and wraps.
        if (item.place == Place::RightEnd)
            x = area.left() + area.width() + 1; // nothing more on its line
    }
    return bottom - area.top() + margins.top() + margins.bottom();
}
