/*
 * Blocks in one pass of the event loop; the one-shot timer needs no slot, its timeout alone ends
 * the wait.
 */
#include "platform/EventPause.h"

#include <QCoreApplication>
#include <QTimer>

void handleEventsDuring(std::chrono::milliseconds longest)
{
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.start(longest);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
