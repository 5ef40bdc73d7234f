#pragma once

#include <QStyleOptionViewItem>
#include <QTableView>

class GridProxy;
class NameStrip;

// The grid's table: one focus, and Tab leaves it. Its first column, the
// entries' names, stays in view when the others scroll sideways (see
// NameStrip), and the current cell is never under it. Typing in that column finds an entry by the first letters of
// its name.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    GridProxy* Rows() const;
    bool Editing() const { return state() == EditingState; }
    using QTableView::edit;
    void keyboardSearch(const QString& search) override;
    // Scrolls the cell into view and, but for a name, clear of the names
    // drawn over the left edge.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // How a cell is drawn, for the names drawn again at the left edge.
    QStyleOptionViewItem OptionFor(const QModelIndex& index) const;

protected:
    // A cell scrolled away is scrolled back before its box opens.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceNames();

    NameStrip* names_;
    QString search_;
    qint64 searched_ = 0;
};
