#include "placement.h"

#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One axis: where a span of `length` starts, within [low, high), beside
// the owner's span [from, to).
struct Axis {
    int length, from, to, low, high;

    int Covered(int start) const { return std::max(0, std::min(start + length, to) - std::max(start, from)); }
    // Just past the owner, else just before it, where that is whole within
    // the area (an owner off the area's end has no room past it).
    std::optional<int> Beside() const
    {
        const auto whole = [this](int start) { return start >= low && start + length <= high; };
        if (whole(to))
            return to;
        if (whole(from - length))
            return from - length;
        return std::nullopt;
    }
    // At the end of the area where it covers less of the owner; the far end
    // when both cover as much.
    int LeastCovering() const { return Covered(high - length) <= Covered(low) ? high - length : low; }
    // Level with the owner, as far as the area lets it.
    int Level() const { return std::clamp(from, low, high - length); }
    // The starts worth trying to stay off [keepFrom, keepTo): the ends of
    // the area, and just before and past that span, the least covering
    // first; each whole within the area.
    std::vector<int> Starts(int keepFrom, int keepTo) const
    {
        std::vector<int> starts{LeastCovering(), Level(), low, high - length, keepFrom - length, keepTo};
        std::erase_if(starts, [this](int start) { return start < low || start + length > high; });
        return starts;
    }
};

Axis AxisOf(int length, int from, int size, int low, int span)
{
    return {length, from, from + size, low, low + span};
}

// Of the places of that size which leave `keep` uncovered, the one
// covering least of the owner, if any.
std::optional<QRect> Clear(const QRect& owner, const QRect& available, const QSize& size, const QRect& keep)
{
    const Axis x = AxisOf(size.width(), owner.left(), owner.width(), available.left(), available.width());
    const Axis y = AxisOf(size.height(), owner.top(), owner.height(), available.top(), available.height());
    std::optional<QRect> best;
    int least = 0;
    for (const int top : y.Starts(keep.top(), keep.top() + keep.height())) {
        for (const int left : x.Starts(keep.left(), keep.left() + keep.width())) {
            const QRect place(QPoint(left, top), size);
            if (place.intersects(keep))
                continue;
            const int covered = x.Covered(left) * y.Covered(top);
            if (!best || covered < least) {
                best = place;
                least = covered;
            }
        }
    }
    return best;
}

} // namespace

QRect PlaceBeside(const QRect& owner, const QRect& available, const QSize& wanted, const QRect& keep, int leastHeight)
{
    if (available.isEmpty())
        return {owner.topLeft(), wanted};
    QSize size = wanted.boundedTo(available.size());
    const Axis x = AxisOf(size.width(), owner.left(), owner.width(), available.left(), available.width());
    const Axis y = AxisOf(size.height(), owner.top(), owner.height(), available.top(), available.height());
    if (const std::optional<int> left = x.Beside())
        return {QPoint(*left, y.Level()), size};
    if (const std::optional<int> top = y.Beside())
        return {QPoint(x.Level(), *top), size};
    const QRect kept = keep.intersected(available);
    if (!kept.isEmpty()) {
        if (const std::optional<QRect> clear = Clear(owner, available, size, kept))
            return *clear;
        // Lower, to stand in the room above or below what is kept.
        const int above = kept.top() - available.top();
        const int below = available.top() + available.height() - (kept.top() + kept.height());
        const int lower = std::max(above, below);
        if (lower >= leastHeight && lower > 0) {
            size.setHeight(lower);
            if (const std::optional<QRect> clear = Clear(owner, available, size, kept))
                return *clear;
        }
    }
    // The part covered is as wide as it covers across and as high as it
    // covers down: the least of each makes the least of it.
    return {QPoint(x.LeastCovering(), y.LeastCovering()), size};
}

QRect Centred(const QSize& frame, const QRect& available)
{
    // A frame larger than the area is centred as if it fitted: its top
    // left corner, and so its title bar, stays on the area.
    QRect placed(available.topLeft(), frame.boundedTo(available.size()));
    placed.moveCenter(available.center());
    return placed;
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.move(Centred(window.frameGeometry().size(), screen->availableGeometry()).topLeft());
}

void PlaceBy(QWidget& window, const QWidget& owner)
{
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    // A window's frame is known once it is shown: the owner's stands for it.
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect available = screen->availableGeometry();
    // The owner's buttons, as far as they are in sight.
    QRect keep;
    for (const QPushButton* button : owner.findChildren<QPushButton*>()) {
        if (button->window() != &owner || !button->isVisible())
            continue;
        const QRect shown = button->visibleRegion().boundingRect();
        if (!shown.isEmpty())
            keep |= QRect(button->mapToGlobal(shown.topLeft()), shown.size());
    }
    const QSize wanted = window.size().grownBy(frame);
    const int width = std::min(wanted.width(), available.width()) - frame.left() - frame.right();
    const QLayout* layout = window.layout();
    const int least = (layout && layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(width)
                                                             : window.minimumSizeHint().height())
                      + frame.top() + frame.bottom();
    const QRect placed = PlaceBeside(outer, available, wanted, keep, least);
    window.setGeometry(placed.marginsRemoved(frame));
}
