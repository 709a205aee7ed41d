/*
 * Builds and replays an operation's report: fail, tell, open and end append notices in call order,
 * and ShowOutcome later plays them back through the Dialogs seam.
 */
#include "common/Outcome.h"

#include "common/OpenWithShell.h"

namespace kordavo {

QStringList Outcome::texts() const
{
    QStringList out;
    for (const Notice &n : m_notices) {
        if (n.kind != Notice::Kind::Open)
            out << n.text;
    }
    return out;
}

bool Outcome::endsProgram() const
{
    for (const Notice &n : m_notices) {
        if (n.kind == Notice::Kind::End)
            return true;
    }
    return false;
}

Outcome &Outcome::fail(const QString &text, MsgType type)
{
    m_ok = false;
    m_notices.append(Notice{text, type, true});
    return *this;
}

Outcome &Outcome::failQuietly()
{
    // Only the flag changes and no notice is added, so texts() and ShowOutcome show nothing for
    // it.
    m_ok = false;
    return *this;
}

Outcome &Outcome::tell(const QString &text, MsgType type)
{
    m_notices.append(Notice{text, type, false});
    return *this;
}

Outcome &Outcome::open(const QString &path)
{
    m_notices.append(Notice{path, MsgType::Plain, false, Notice::Kind::Open});
    return *this;
}

Outcome &Outcome::end(const QString &text)
{
    m_notices.append(Notice{text, MsgType::Information, false, Notice::Kind::End});
    return *this;
}

Outcome &Outcome::add(const Outcome &part)
{
    // Once any part fails the whole stays failed, and later successful parts do not reset it.
    m_ok = m_ok && part.m_ok;
    m_notices.append(part.m_notices);
    return *this;
}

bool ShowOutcome(const Outcome &outcome)
{
    for (const Notice &n : outcome.notices()) {
        if (n.kind == Notice::Kind::Open) {
            // A document that cannot be opened shows its own warning, but this does not change the
            // value returned.
            ShowOutcome(OpenWithShell(ShellRequest::document(n.text)));
            continue;
        }
        dialogs().message(n.type, n.text, MsgButtons::Ok);
        if (n.kind == Notice::Kind::End)
            break;
    }
    return outcome.ok();
}

} // namespace kordavo
