/*
 * Puts a window's controls on a widget of fixed size inside a scroll area that fills the window,
 * and scrolls to whichever control gains focus. The window starts as large as the surface; Fit
 * then cuts it down to what its screen can hold.
 */
#include "fixedsurface.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

FixedSurface::FixedSurface(QWidget& window, const QSize& size) : QScrollArea(&window)
{
    setObjectName("Surface");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    auto* surface = new QWidget;
    surface->setFixedSize(size);
    setWidget(surface);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    window.setFixedSize(size);
    // However the keys came there: Tab, a shortcut or a click.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Null when focus leaves the program; controls of other windows are passed over too.
        if (now && widget()->isAncestorOf(now))
            ensureWidgetVisible(now, 8, 8);
    });
}

void FixedSurface::Fit()
{
    QWidget& window = *parentWidget();
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QSize frame = outer.size() - inner.size();
    const QSize room = screen->availableGeometry().size() - frame;
    // A surface of 800x600 on a free area of 1024x560 with a frame of 16x39 has room for 1008x521,
    // so the window becomes 800x521.
    window.setFixedSize(widget()->size().boundedTo(room));
}
