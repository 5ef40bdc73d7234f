#include "gridstatus.h"

#include <QLabel>

namespace {

constexpr const char* PartNames[] = {"Shown", "Problems", "Unlisted", "Compared"};

} // namespace

GridStatus::GridStatus(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("GridStatus");
    for (int i = 0; i < Parts; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(PartNames[i]);
        label->setTextFormat(Qt::PlainText);
        label->hide();
        addWidget(label);
        parts_[static_cast<size_t>(i)] = label;
    }
}

void GridStatus::Show(Part part, const QString& text, const QString& tip)
{
    QLabel* label = parts_[static_cast<size_t>(part)];
    label->setText(text);
    label->setToolTip(tip);
    label->setVisible(!text.isEmpty());
}
