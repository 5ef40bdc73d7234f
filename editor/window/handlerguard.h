#pragma once

#include <QString>

#include <functional>
#include <utility>

class Dialogs;
class QWidget;

// Runs the handlers of a window's events: none while a load or save runs
// (it shows its progress with the event loop running, and what comes
// meanwhile waits for no one), and an error shown in an error box, never
// thrown across Qt's signals.
class HandlerGuard {
public:
    HandlerGuard(Dialogs& dialogs, std::function<bool()> busy) : dialogs_(dialogs), busy_(std::move(busy)) {}

    // False when it showed an error, in a box of owner's.
    bool Run(QWidget* owner, const std::function<void()>& handler) const;

private:
    Dialogs& dialogs_;
    std::function<bool()> busy_;
};
