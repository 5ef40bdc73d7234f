#include "placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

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
};

} // namespace

QRect PlaceBeside(const QRect& owner, const QRect& available, const QSize& wanted)
{
    if (available.isEmpty())
        return {owner.topLeft(), wanted};
    const QSize size = wanted.boundedTo(available.size());
    const Axis x{size.width(), owner.left(), owner.left() + owner.width(), available.left(),
                 available.left() + available.width()};
    const Axis y{size.height(), owner.top(), owner.top() + owner.height(), available.top(),
                 available.top() + available.height()};
    if (const std::optional<int> left = x.Beside())
        return {QPoint(*left, y.Level()), size};
    if (const std::optional<int> top = y.Beside())
        return {QPoint(x.Level(), *top), size};
    // The part covered is as wide as it covers across and as high as it
    // covers down: the least of each makes the least of it.
    return {QPoint(x.LeastCovering(), y.LeastCovering()), size};
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
