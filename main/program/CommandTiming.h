#pragma once
#include "common/MachPause.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace kordavo {

// What the commands need of time, given to them by the composition root:
// waits that let window messages run, the main window brought back to its
// normal size before a dialog opens out of it, and the table window shown
// shortly after a command asked for it (the 500 ms table timer).
class CommandTiming : public QObject
{
    Q_OBJECT
public:
    explicit CommandTiming(QWidget &mainWindow, QObject *parent = nullptr);

    // Waits while window messages run.
    void pause(int milliseconds);
    // A restore is posted to the main window (a minimised or maximised
    // window returns to its normal size), then a 100 ms pause lets it
    // happen.
    void restoreMainWindow();
    // The table window is due in 500 ms (tableWindowDue).
    void showTableWindowSoon();
    bool tableWindowPending() const { return m_tableTimer.isActive(); }

signals:
    void tableWindowDue();

private:
    QWidget &m_mainWindow;
    TMachPause m_pause;
    QTimer m_tableTimer;
};

} // namespace kordavo
