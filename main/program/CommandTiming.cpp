/*
 * Holds the two timers behind the commands' waits and the delayed table window; tableWindowDue is
 * the only output of the table timer.
 */
#include "program/CommandTiming.h"

#include <QWidget>

namespace kordavo {

CommandTiming::CommandTiming(QWidget &mainWindow, QObject *parent) : QObject(parent), m_mainWindow(mainWindow)
{
    m_pause.setObjectName(QStringLiteral("MachPause1"));
    m_pause.setInterval(1000);
    m_tableTimer.setObjectName(QStringLiteral("TabellenAnzeigeTimer"));
    m_tableTimer.setInterval(500);
    // Single-shot, so one request gives one tableWindowDue; calling start() while it runs restarts
    // the 500 ms.
    m_tableTimer.setSingleShot(true);
    connect(&m_tableTimer, &QTimer::timeout, this, &CommandTiming::tableWindowDue);
}

void CommandTiming::pause(int milliseconds)
{
    m_pause.Pause(milliseconds);
}

void CommandTiming::restoreMainWindow()
{
    // Posted as queued, so the restore runs from the event loop, which the pause below lets run.
    if (m_mainWindow.isMaximized() || m_mainWindow.isMinimized())
        QMetaObject::invokeMethod(&m_mainWindow, &QWidget::showNormal, Qt::QueuedConnection);
    pause(100);
}

void CommandTiming::showTableWindowSoon()
{
    m_tableTimer.start();
}

} // namespace kordavo
