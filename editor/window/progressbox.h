#pragma once

#include "core/text/format/sheettext.h"

#include <QElapsedTimer>
#include <QList>
#include <QProgressDialog>
#include <QString>

class QWidget;

// Shows how far a long load or save has come: a window-modal dialog that
// appears once the work has taken `delay` milliseconds, and that keeps the
// window painted meanwhile. Nothing can interrupt the work: the dialog has
// no cancel button and ignores Escape and its close button, and the window
// takes no input while this lives. A question the work asks comes first:
// while it is open the dialog is neither shown nor about to be.
class ProgressBox : public QProgressDialog {
    Q_OBJECT

public:
    ProgressBox(QWidget* window, const QString& label, int delay);
    ~ProgressBox() override;

    Report Reporter();
    // Another window of the program that takes no input meanwhile.
    void Block(QWidget* window);
    // Around a question of the work.
    void Pause();
    void Resume();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Step(std::int64_t done, std::int64_t total);

    void ShowWhenDue();

    QList<QWidget*> windows_;
    int delay_;
    QElapsedTimer clock_;
    bool paused_ = false;
};
