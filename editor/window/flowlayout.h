#pragma once

#include <QLayout>

#include <vector>

// Widgets laid left to right, as many on a line as the width holds and the
// rest on lines below, so that a row of buttons never asks for more width
// than its widest one: on a narrow screen it wraps rather than leaving the
// last ones off the screen. An item can begin a line of its own, or stand
// at the right end of the line it ends.
class FlowLayout : public QLayout {
public:
    enum class Place {
        Next,     // after the one before, where the line has room
        NewLine,  // at the start of a line of its own
        RightEnd, // at the right end of the line, which it ends
    };

    explicit FlowLayout(int spacing = 6);
    ~FlowLayout() override;

    void AddWidget(QWidget* widget, Place place = Place::Next);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out within the rectangle, moving them only when `move`;
    // the height they take.
    int Lay(const QRect& rect, bool move) const;

    struct Item {
        QLayoutItem* item;
        Place place;
    };
    std::vector<Item> items_;
};
