/*
 * Pauses without blocking: a single-shot timer sets a done flag that a local event loop polls, and
 * one process-wide factor scales every pause.
 */
#include "common/MachPause.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace kordavo {
namespace {
double g_scale = 1.0;
}

TMachPause::TMachPause(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_done = true; });
}

void TMachPause::setTimeScale(double factor)
{
    g_scale = factor;
}

void TMachPause::Pause(int milliseconds)
{
    if (milliseconds != m_interval)
        m_interval = milliseconds;
    m_done = false;
    // The given length also becomes Interval(), and a scaled length below zero starts the timer at
    // 0.
    m_timer.start(std::max(0, static_cast<int>(m_interval * g_scale)));
    while (!m_done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_timer.stop();
}

} // namespace kordavo
