#pragma once

#include <QLabel>

// A label of one line that asks for no more width than a few characters:
// given less than its text needs, it shows the text cut short in the
// middle, and the whole of it in its tooltip, above what the tip says
// more. Its text stays whole, as screen readers read it.
class StatusPart : public QLabel {
    Q_OBJECT

public:
    explicit StatusPart(QWidget* parent = nullptr);

    void SetText(const QString& text, const QString& tip = {});
    QSize minimumSizeHint() const override;
    // The text as it is drawn.
    QString Shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString shown_;
    QString tip_;
};
