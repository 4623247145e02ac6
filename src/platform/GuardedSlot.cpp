/*
 * Calls the handler and turns a std::exception leaving it into an error box showing what(), read
 * as UTF-8.
 */
#include "platform/GuardedSlot.h"

#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QString>

#include <exception>

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
}
