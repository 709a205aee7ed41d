/*
 * Holds one process-wide fixed time: while it is valid, now() returns it; otherwise it returns the
 * system clock.
 */
#include "common/Clock.h"

namespace kordavo {
namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &t)
{
    g_fixed = t;
}

void Clock::reset()
{
    g_fixed = QDateTime();
}

} // namespace kordavo
