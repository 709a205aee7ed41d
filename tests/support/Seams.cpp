/*
 * Guards that set the program's clock, shell and pause seams while they live and put the defaults
 * back when destroyed.
 */
#include "support/Seams.h"

#include "common/Clock.h"
#include "common/MachPause.h"

namespace kordavo::test {

FixedClock::FixedClock(const QDateTime &now)
{
    Clock::setFixed(now);
}

// Delegates with 09:00 on that day, so (2024, 3, 4) fixes 2024-03-04 09:00.
FixedClock::FixedClock(int year, int month, int day) : FixedClock(QDateTime(QDate(year, month, day), QTime(9, 0))) {}

FixedClock::~FixedClock()
{
    Clock::reset();
}

void FixedClock::set(const QDateTime &now)
{
    Clock::setFixed(now);
}

ShellRecorder::ShellRecorder() : m_reply([](const ShellRequest &) { return true; })
{
    // Each request is stored before the reply is asked for, so it is recorded even when the reply
    // reports failure.
    setShellHandler([this](const ShellRequest &r) {
        m_requests.append(r);
        return m_reply(r);
    });
}

ShellRecorder::~ShellRecorder()
{
    setShellHandler({});
}

QStringList ShellRecorder::files() const
{
    QStringList out;
    for (const ShellRequest &r : m_requests)
        out << r.file;
    return out;
}

void ShellRecorder::answer(bool opened)
{
    // Replaces the reply for later requests only; requests already recorded stay.
    m_reply = [opened](const ShellRequest &) { return opened; };
}

void ShellRecorder::answerWith(std::function<bool(const ShellRequest &)> reply)
{
    m_reply = std::move(reply);
}

ShortPauses::ShortPauses(double factor)
{
    // Scales by 0.01 by default; the destructor sets 1.0, not any scale in effect before.
    TMachPause::setTimeScale(factor);
}

ShortPauses::~ShortPauses()
{
    TMachPause::setTimeScale(1.0);
}

} // namespace kordavo::test
