/*
 * Routes every message, file dialog and colour choice to the Dialogs object last installed, or to
 * a stderr printer while none is. It also shortens long quoted texts for messages and turns
 * pipe-separated filters into Qt's form.
 */
#include "common/Dialogs.h"

#include <cstdio>

namespace kordavo {
namespace {

class StderrDialogs final : public Dialogs
{
public:
    MsgResult message(MsgType, const QString &text, MsgButtons buttons) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        // Answers with the first button: Yes for YesNo, Ok otherwise.
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    QString fileDialog(const FileDialogRequest &) override { return {}; }
    std::optional<BgrColor> chooseColor(BgrColor) override { return std::nullopt; }
};

StderrDialogs g_stderr;
Dialogs *g_current = nullptr;

} // namespace

Dialogs &dialogs()
{
    return g_current ? *g_current : g_stderr;
}

void setDialogs(Dialogs *d)
{
    g_current = d;
}

void ShowMessage(const QString &text)
{
    dialogs().message(MsgType::Plain, text, MsgButtons::Ok);
}

MsgResult MessageDlg(const QString &text, MsgType type, MsgButtons buttons)
{
    return dialogs().message(type, text, buttons);
}

QString QuotedForMessage(const QString &text)
{
    constexpr qsizetype kLimit = 60;
    if (text.size() <= kLimit)
        return text;
    // Text over 60 characters keeps its first 60, or 59 when the 60th is a high surrogate, so a
    // surrogate pair is never split.
    qsizetype cut = kLimit;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return text.left(cut) + QStringLiteral("…");
}

QString qtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(u'|');
    QStringList filters;
    // Parts are read in label/pattern pairs, and an unpaired last label is dropped. For example,
    // "Tab|*.tab;*.txt" gives "Tab (*.tab *.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(u';', u' ');
        if (!label.contains(u'('))
            label += QStringLiteral(" (") + patterns + u')';
        filters << label;
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace kordavo
