/*
 * Builds the button and returns it with its click unconnected, for the caller to connect; the tab
 * widget, as its parent, deletes it.
 */
#include "gridbutton.h"

#include "editor/window/messages.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

QToolButton* AddGridButton(QTabWidget& pages)
{
    auto* open = new QToolButton(&pages);
    open->setObjectName("GridButton");
    open->setText(Messages::GridButton());
    open->setToolTip(Messages::GridButtonTip());
    open->setAccessibleName(Messages::GridButtonTip());
    open->setFocusPolicy(Qt::NoFocus);
    open->setAutoRaise(true);
    // No taller than the tab bar asks to be, so the corner does not stretch it.
    open->setMaximumHeight(pages.tabBar()->sizeHint().height());
    pages.setCornerWidget(open, Qt::TopRightCorner);
    return open;
}
