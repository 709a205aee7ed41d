#pragma once
#include <QDate>
#include <QDateTime>

namespace kordavo {

// "Now" for the whole program. Tests fix it; nothing else reads the system
// time directly.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime &t);
    static void reset();
};

} // namespace kordavo
