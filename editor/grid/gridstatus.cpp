/*
 * Makes each part and the line before it once, hidden; a new text then only shows or hides them,
 * their order staying fixed.
 */
#include "gridstatus.h"

#include "statuspart.h"

#include <QFrame>

namespace {

// Indexed by the values of Part, so the names keep that enum's order, one for each.
constexpr const char* PartNames[] = {"Shown", "Problems", "Unlisted", "Compared"};

} // namespace

GridStatus::GridStatus(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("GridStatus");
    for (int i = 0; i < Parts; ++i) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->hide();
        addWidget(line);
        lines_[static_cast<size_t>(i)] = line;
        auto* label = new StatusPart(this);
        label->setObjectName(PartNames[i]);
        label->hide();
        addWidget(label);
        parts_[static_cast<size_t>(i)] = label;
    }
}

void GridStatus::Show(Part part, const QString& text, const QString& tip)
{
    StatusPart* label = parts_[static_cast<size_t>(part)];
    label->SetText(text, tip);
    label->setVisible(!text.isEmpty());
    // A line between each two parts shown, none before the first.
    bool before = false;
    for (int i = 0; i < Parts; ++i) {
        // With text in Problems and Compared alone, only Compared's line shows. The text is asked,
        // not isVisible(), which is false while the window is hidden.
        const bool shown = !parts_[static_cast<size_t>(i)]->text().isEmpty();
        lines_[static_cast<size_t>(i)]->setVisible(shown && before);
        before = before || shown;
    }
}
