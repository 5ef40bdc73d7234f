#pragma once

#include <QStyleOptionViewItem>
#include <QWidget>

class GridView;

// The grid's first column, the entries' names, drawn again at the left
// edge of the table while the other columns are scrolled sideways, header
// and all, so that each row's entry is in view. It draws only: a click on a
// name makes that cell the table's current one, and the table keeps the
// focus.
class NameStrip : public QWidget {
    Q_OBJECT

public:
    explicit NameStrip(GridView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor GridColor(const QStyleOptionViewItem& option) const;

    GridView* view_;
};
