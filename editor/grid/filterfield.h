#pragma once

#include <QLineEdit>

// The grid's filter: Escape empties it and hands the keys back to the
// grid, where in a box it would close the window.
class FilterField : public QLineEdit {
    Q_OBJECT

public:
    explicit FilterField(QWidget* parent = nullptr);

signals:
    void Left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
