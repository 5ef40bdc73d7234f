#pragma once

class QTabWidget;
class QToolButton;

// The button that opens the grid, in the corner of the pages' tab bar,
// where there is room: no control of the window moves, and the keyboard's
// order stays as it is.
QToolButton* AddGridButton(QTabWidget& pages);
