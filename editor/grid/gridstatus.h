#pragma once

#include <QStatusBar>

#include <array>

class QFrame;
class StatusPart;

// The line at the foot of the grid's window. Each thing it tells is a part
// of its own, a label shown only while it has something to say, in the
// order of Part, set apart from the one before by a line: what else comes
// to tell (a count of the rows shown, a comparison's counts) joins as
// another part without touching the others. It never asks for the width
// of what it says: a part too long for the room it has is cut short in
// the middle, its whole text in its tooltip and told to screen readers.
class GridStatus : public QStatusBar {
    Q_OBJECT

public:
    enum class Part {
        Shown,    // how many rows the filter leaves
        Problems, // values unlike their columns, and lines short of values
        Unlisted, // record lines after the entry block, which are no entries
        Compared, // what a comparison counts, or why it ended
    };

    explicit GridStatus(QWidget* parent = nullptr);

    // An empty text hides the part; `tip` says more of it.
    void Show(Part part, const QString& text, const QString& tip = {});

private:
    static constexpr int Parts = 4;
    std::array<StatusPart*, Parts> parts_{};
    std::array<QFrame*, Parts> lines_{}; // before each part
};
