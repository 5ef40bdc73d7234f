/*
 * Runs a modal progress dialog over a window while long work reports how far it has come. Each
 * report goes through Step, which scales it to a fixed range and passes changed values to the
 * dialog. From constructor to destructor a filter on the whole application swallows input meant
 * for that window.
 */
#include "progressbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int Steps = 1000;

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

ProgressBox::ProgressBox(QWidget* window, const QString& label, int delay)
    : QProgressDialog(label, QString(), 0, Steps, window), window_(window)
{
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    // At the full value the dialog would otherwise reset and hide itself; it stays until it is
    // destroyed.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(delay);
    // Starts the clock that the delay is measured by.
    setValue(0);
    qApp->installEventFilter(this);
}

ProgressBox::~ProgressBox()
{
    qApp->removeEventFilter(this);
}

Report ProgressBox::Reporter()
{
    // The function holds a bare pointer to this box, so it must not be called after the box is
    // gone.
    return [this](std::int64_t done, std::int64_t total) { Step(done, total); };
}

void ProgressBox::Step(std::int64_t done, std::int64_t total)
{
    // Shows the dialog once the work has taken long enough, and then runs
    // the event loop, which paints the window.
    const int step = total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done * Steps / total, 1, Steps)) : Steps;
    // Setting a value may run the event loop, so reports that fall on the same step are skipped:
    // of 1000000 units, 5000 to 5999 are all step 5.
    if (step != value())
        setValue(step);
}

bool ProgressBox::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type()) && watched->isWidgetType()) {
        const QWidget* widget = static_cast<QWidget*>(watched);
        // The dialog is a window of its own, so its events pass.
        if (widget->window() == window_)
            return true;
    }
    return QProgressDialog::eventFilter(watched, event);
}

// Nothing closes it but the end of the work: not Escape, nor its close button.
void ProgressBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void ProgressBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ProgressBox::reject() {}
