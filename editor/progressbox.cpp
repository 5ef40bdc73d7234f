#include "progressbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressDialog>

#include <algorithm>

namespace {

constexpr int Steps = 1000;

// A progress dialog nothing closes but the end of the work.
class FirmProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->accept(); } // Escape too
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void reject() override {}
};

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
    : window_(window), dialog_(new FirmProgressDialog(label, QString(), 0, Steps, window))
{
    dialog_->setWindowTitle(QApplication::applicationName());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButton(nullptr);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(delay);
    dialog_->setValue(0);
    qApp->installEventFilter(this);
}

ProgressBox::~ProgressBox()
{
    qApp->removeEventFilter(this);
    delete dialog_;
}

Report ProgressBox::Reporter()
{
    return [this](std::int64_t done, std::int64_t total) { Step(done, total); };
}

void ProgressBox::Step(std::int64_t done, std::int64_t total)
{
    // Shows the dialog once the work has taken long enough, and then runs
    // the event loop, which paints the window.
    const int value = total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done * Steps / total, 1, Steps)) : Steps;
    if (value != dialog_->value())
        dialog_->setValue(value);
}

bool ProgressBox::eventFilter(QObject* watched, QEvent* event)
{
    if (IsInput(event->type()) && watched->isWidgetType()) {
        const QWidget* widget = static_cast<QWidget*>(watched);
        if (widget->window() == window_)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
