/*
 * Cuts the label's text to its width when either is set anew and paints that kept copy, while
 * QLabel's own text stays whole.
 */
#include "statuspart.h"

#include <QPainter>
#include <QStyle>

StatusPart::StatusPart(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void StatusPart::SetText(const QString& text, const QString& tip)
{
    tip_ = tip;
    setText(text);
    Elide();
}

QSize StatusPart::minimumSizeHint() const
{
    const QSize least = QLabel::minimumSizeHint();
    // Without this, QLabel's hint for the whole text would stop a layout from narrowing the label.
    return {fontMetrics().horizontalAdvance(QString(4, 'x') + QChar(0x2026)), least.height()};
}

void StatusPart::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void StatusPart::Elide()
{
    const QString whole = text();
    shown_ = fontMetrics().elidedText(whole, Qt::ElideMiddle, contentsRect().width());
    // Empty when the text fits: the tooltip is then the tip alone, with no newline before it.
    const QString cut = shown_ != whole ? whole : QString();
    setToolTip(cut.isEmpty() || tip_.isEmpty() ? cut + tip_ : cut + '\n' + tip_);
    update();
}

void StatusPart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown_, foregroundRole());
}
