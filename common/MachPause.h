#pragma once
#include <QObject>
#include <QTimer>

namespace kordavo {

// Waits while the event loop keeps running, so windows stay responsive.
class TMachPause : public QObject
{
    Q_OBJECT
public:
    explicit TMachPause(QObject *parent = nullptr);

    void Pause(int milliseconds);

    int Interval() const { return m_interval; }
    void setInterval(int ms) { m_interval = ms; }

    // Tests shorten every pause by this factor (1 = real time).
    static void setTimeScale(double factor);

private:
    QTimer m_timer;
    int m_interval = 1000;
    bool m_done = false;
};

} // namespace kordavo
