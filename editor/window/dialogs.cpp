/*
 * Ends messages with a full stop, adding one where missing.
 */
#include "dialogs.h"

QString ErrorText(const QString& message)
{
    return message.endsWith('.') ? message : message + '.';
}
