#pragma once
#include "common/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>

namespace kordavo::test {

// Records every message box and file dialog and answers them from a script.
// Installs itself on construction and restores the previous seam when gone.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Message {
        MsgType type;
        QString text;
        MsgButtons buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions, in order. Without a scripted answer,
    // a box is answered with its first button (OK or Yes).
    void answer(MsgResult r) { m_answers.push_back(r); }
    // Paths for the next file dialogs; "" means the user cancelled.
    void choosePath(const QString &path) { m_paths.push_back(path); }
    void chooseColour(std::optional<BgrColor> c) { m_colours.push_back(c); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    const QList<FileDialogRequest> &fileRequests() const { return m_fileRequests; }
    void clear();

    MsgResult message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString fileDialog(const FileDialogRequest &request) override;
    std::optional<BgrColor> chooseColor(BgrColor initial) override;

private:
    Dialogs *m_previous;
    QList<Message> m_messages;
    QList<FileDialogRequest> m_fileRequests;
    std::deque<MsgResult> m_answers;
    std::deque<QString> m_paths;
    std::deque<std::optional<BgrColor>> m_colours;
};

} // namespace kordavo::test
