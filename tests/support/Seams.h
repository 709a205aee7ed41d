#pragma once
// Guards for the program's test seams. Each installs itself when made and
// gives the real thing back when gone, so a failing check never leaves a
// seam set for the next test.
#include "common/OpenWithShell.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

namespace kordavo::test {

// "Now" fixed for the life of the guard.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &now);
    // 09:00 on that day.
    FixedClock(int year, int month, int day);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    void set(const QDateTime &now);
};

// Stands in for the shell: records every document and program it is asked
// to open and reports success, unless told otherwise.
class ShellRecorder
{
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    // What the shell reports from now on.
    void answer(bool opened);
    void answerWith(std::function<bool(const ShellRequest &)> reply);

    const QList<ShellRequest> &requests() const { return m_requests; }
    // The document or program of every request.
    QStringList files() const;
    void clear() { m_requests.clear(); }

private:
    QList<ShellRequest> m_requests;
    std::function<bool(const ShellRequest &)> m_reply;
};

// Every TMachPause shortened by factor for the life of the guard.
class ShortPauses
{
public:
    explicit ShortPauses(double factor = 0.01);
    ~ShortPauses();
    ShortPauses(const ShortPauses &) = delete;
    ShortPauses &operator=(const ShortPauses &) = delete;
};

} // namespace kordavo::test
