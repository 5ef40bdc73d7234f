#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

// The line at the foot of the grid's window. Each thing it tells is a part
// of its own, a label shown only while it has something to say, in the
// order of Part: what else comes to tell (a count of the rows shown, a
// comparison's counts) joins as another part without touching the others.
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
    std::array<QLabel*, Parts> parts_{};
};
