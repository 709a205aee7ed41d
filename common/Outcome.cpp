#include "Outcome.h"

namespace kordavo {

QStringList Outcome::texts() const
{
    QStringList out;
    for (const Notice &n : m_notices)
        out << n.text;
    return out;
}

Outcome &Outcome::fail(const QString &text, MsgType type)
{
    m_ok = false;
    m_notices.append(Notice{text, type, true});
    return *this;
}

Outcome &Outcome::failQuietly()
{
    m_ok = false;
    return *this;
}

Outcome &Outcome::tell(const QString &text, MsgType type)
{
    m_notices.append(Notice{text, type, false});
    return *this;
}

Outcome &Outcome::add(const Outcome &part)
{
    m_ok = m_ok && part.m_ok;
    m_notices.append(part.m_notices);
    return *this;
}

bool ShowOutcome(const Outcome &outcome)
{
    for (const Notice &n : outcome.notices())
        dialogs().message(n.type, n.text, MsgButtons::Ok);
    return outcome.ok();
}

} // namespace kordavo
