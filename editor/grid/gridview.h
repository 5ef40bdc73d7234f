#pragma once

#include <QStyleOptionViewItem>
#include <QTableView>

class GridProxy;
class NameStrip;

// The grid's table: one focus, and Tab leaves it. Its first column, the
// entries' names, stays in view when the others scroll sideways (see
// NameStrip). Typing in that column finds an entry by the first letters of
// its name.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    GridProxy* Grid() const;
    bool Editing() const { return state() == EditingState; }
    void keyboardSearch(const QString& search) override;
    // How a cell is drawn, for the names drawn again at the left edge.
    QStyleOptionViewItem OptionFor(const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceNames();

    NameStrip* names_;
    QString search_;
    qint64 searched_ = 0;
};
