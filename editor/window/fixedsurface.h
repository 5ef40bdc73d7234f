#pragma once

#include <QScrollArea>

// The surface of a window whose controls stand at fixed places: the window
// shows it whole where the free area of its screen has room for it, and
// where it has not (a small screen, a large scale), the window is as large
// as that area and the surface scrolls in it, the control with the keys
// always in view. The controls are the surface's children.
class FixedSurface : public QScrollArea {
    Q_OBJECT

public:
    FixedSurface(QWidget& window, const QSize& size);

    QWidget* Surface() const { return widget(); }
    // The window as large as the surface, or as its screen's free area
    // lets it be, frame and all.
    void Fit();
};
