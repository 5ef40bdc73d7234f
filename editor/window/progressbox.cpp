#include "progressbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <limits>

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
    : QProgressDialog(label, QString(), 0, Steps, window),
      windows_{window},
      delay_(delay)
{
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    setAutoClose(false);
    setAutoReset(false);
    // Shown by Step, not by the dialog's own timer, which would show it
    // over a question of the work.
    setMinimumDuration(std::numeric_limits<int>::max());
    setValue(0);
    clock_.start();
    qApp->installEventFilter(this);
}

ProgressBox::~ProgressBox()
{
    qApp->removeEventFilter(this);
}

void ProgressBox::Block(QWidget* window)
{
    windows_.append(window);
}

Report ProgressBox::Reporter()
{
    return [this](std::int64_t done, std::int64_t total) { Step(done, total); };
}

void ProgressBox::Step(std::int64_t done, std::int64_t total)
{
    // Shows the dialog once the work has taken long enough, and then runs
    // the event loop, which paints the window.
    const int step = total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done * Steps / total, 1, Steps)) : Steps;
    if (step != value())
        setValue(step);
    ShowWhenDue();
    if (isVisible())
        QCoreApplication::processEvents();
}

void ProgressBox::ShowWhenDue()
{
    if (!paused_ && !isVisible() && clock_.elapsed() >= delay_)
        show();
}

void ProgressBox::Pause()
{
    paused_ = true;
    hide();
}

void ProgressBox::Resume()
{
    paused_ = false;
    ShowWhenDue();
}

bool ProgressBox::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type()) && watched->isWidgetType()) {
        const QWidget* widget = static_cast<QWidget*>(watched);
        if (windows_.contains(widget->window()))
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
