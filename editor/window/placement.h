#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the `wanted` size opens beside its owner's frame
// `owner`, as a frame too, on the `available` area of the owner's screen:
// to the right of the owner where there is room, else to its left, below
// or above it; where there is none, where it covers least of the owner.
// Always whole within the available area, and no larger than it.
QRect PlaceBeside(const QRect& owner, const QRect& available, const QSize& wanted);

// The window, frame and all, in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
