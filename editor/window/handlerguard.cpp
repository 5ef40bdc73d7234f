/*
 * Skips the handler while busy, which counts as success, and turns a standard exception into an
 * error box.
 */
#include "handlerguard.h"

#include "dialogs.h"

#include <exception>

bool HandlerGuard::Run(QWidget* owner, const std::function<void()>& handler) const
{
    if (busy_())
        return true;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        dialogs_.Error(owner, ErrorText(QString::fromStdString(e.what())));
        return false;
    }
}
