/*
 * Sends every shell request through the handler a test installed, or else to the desktop.
 * Documents go as file URLs to the desktop opener, and programs run as detached processes with
 * their argument list and working folder. OpenWithShell turns a refusal into a warning Outcome.
 */
#include "common/OpenWithShell.h"

#include <QDesktopServices>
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
    return run(ShellRequest::document(path));
}

bool StartProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    return run(ShellRequest::program(program, arguments, folder));
}

Outcome OpenWithShell(const ShellRequest &request)
{
    if (run(request))
        return {};
    return Outcome::failure(QStringLiteral("Datei: ") + request.file + QStringLiteral(" kann nicht geöffnet werden"));
}

} // namespace kordavo
