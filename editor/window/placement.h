#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the `wanted` size opens beside its owner's frame
// `owner`, as a frame too, on the `available` area of the owner's screen:
// to the right of the owner where there is room, else to its left, below
// or above it. Where there is none, it leaves `keep` (a part of the owner:
// its buttons) uncovered where a place of its size does, or where it can
// be made lower, down to `leastHeight`, to stand above or below it; of such
// places, the one covering least of the owner. Where none is, where it
// covers least of the owner. Always whole within the available area, and
// no larger than it.
QRect PlaceBeside(const QRect& owner, const QRect& available, const QSize& wanted, const QRect& keep = {},
                  int leastHeight = 0);

// Where a frame of that size stands in the middle of the available area:
// where it is larger than the area, its top left corner is the area's, so
// that its title bar is on the area. No larger than the area.
QRect Centred(const QSize& frame, const QRect& available);

// The window, frame and all, in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);

// Places the window (its size as wanted) beside its owner on the owner's
// screen, as PlaceBeside does, leaving the owner's buttons in sight
// uncovered where it can; it is made no lower than its layout lets it be.
void PlaceBy(QWidget& window, const QWidget& owner);
