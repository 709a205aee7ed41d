#include "OpenWithShell.h"

#include "Dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kordavo {
namespace {

ShellHandler g_handler;

bool realShell(const ShellRequest &r)
{
    if (r.isProgram)
        return QProcess::startDetached(r.file, r.arguments, r.folder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(r.file));
}

bool run(const ShellRequest &r)
{
    return g_handler ? g_handler(r) : realShell(r);
}

} // namespace

void setShellHandler(ShellHandler handler)
{
    g_handler = std::move(handler);
}

bool OpenDocument(const QString &path)
{
    return run(ShellRequest{path, {}, {}, false});
}

bool StartProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    return run(ShellRequest{program, arguments, folder, true});
}

Outcome OpenOrStart(const QString &file, const QStringList &arguments, const QString &folder)
{
    const QFileInfo info(file);
    const bool document = arguments.isEmpty() && info.exists() && !info.isExecutable();
    if (document ? OpenDocument(file) : StartProgram(file, arguments, folder))
        return {};
    return Outcome::failure(QStringLiteral("Datei: ") + file + QStringLiteral(" kann nicht geöffnet werden"));
}

bool OpenWithShell(const QString &file, const QStringList &arguments, const QString &folder)
{
    return ShowOutcome(OpenOrStart(file, arguments, folder));
}

} // namespace kordavo
