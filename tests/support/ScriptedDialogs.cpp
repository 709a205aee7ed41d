/*
 * Stands in for the program's dialogs seam. Each instance links into a chain of installed
 * instances, records every message and file request, and answers from queues the test filled
 * beforehand. Instances must end in reverse order of creation so each restores the one before it.
 */
#include "support/ScriptedDialogs.h"

namespace kordavo::test {
namespace {
// The most recently installed instance, which the next one remembers and restores.
Dialogs *g_installed = nullptr;
}

ScriptedDialogs::ScriptedDialogs() : m_previous(g_installed)
{
    g_installed = this;
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    g_installed = m_previous;
    setDialogs(m_previous);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Message &m : m_messages)
        out << m.text;
    return out;
}

void ScriptedDialogs::clear()
{
    m_messages.clear();
    m_fileRequests.clear();
}

MsgResult ScriptedDialogs::message(MsgType type, const QString &text, MsgButtons buttons)
{
    m_messages.append({type, text, buttons});
    // Scripted answers are used in order, one per message whatever its buttons.
    if (!m_answers.empty()) {
        const MsgResult r = m_answers.front();
        m_answers.pop_front();
        return r;
    }
    // The default answer is Yes for a YesNo box and Ok for any other.
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

QString ScriptedDialogs::fileDialog(const FileDialogRequest &request)
{
    m_fileRequests.append(request);
    // An empty queue reads as the user cancelling.
    if (m_paths.empty())
        return {};
    const QString p = m_paths.front();
    m_paths.pop_front();
    return p;
}

std::optional<BgrColor> ScriptedDialogs::chooseColor(BgrColor)
{
    // No queued colour gives nullopt, as does a queued nullopt; the initial colour plays no part.
    if (m_colours.empty())
        return std::nullopt;
    const auto c = m_colours.front();
    m_colours.pop_front();
    return c;
}

} // namespace kordavo::test
