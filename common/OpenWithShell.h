#pragma once
#include "Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kordavo {

// Hands a document to its default program, or starts a program with an
// argument list (never through a shell command line). Fails with the warning
// "Datei: " + file + " kann nicht geöffnet werden" when that does not work.
Outcome OpenOrStart(const QString &file, const QStringList &arguments = {},
                    const QString &folder = {});
// The same for a window: shows the warning itself (ShowOutcome).
bool OpenWithShell(const QString &file, const QStringList &arguments = {},
                   const QString &folder = {});

// The same without any message; false when it could not be done.
bool OpenDocument(const QString &path);
bool StartProgram(const QString &program, const QStringList &arguments,
                  const QString &folder = {});

// What the shell was asked to do. Tests replace the shell with a recorder.
struct ShellRequest {
    QString file;           // document, or program when isProgram
    QStringList arguments;
    QString folder;
    bool isProgram = false;
};
using ShellHandler = std::function<bool(const ShellRequest &)>;
void setShellHandler(ShellHandler handler); // empty restores the real shell

} // namespace kordavo
