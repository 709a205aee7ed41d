#pragma once
#include "common/Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kordavo {

// What the shell is asked to do. The caller says what it means: a document
// (a page, a picture, a PDF) goes to the desktop's opener and is never run,
// whatever its modes say (files on FAT or network mounts, or copied from
// them, carry execute bits); only a program the caller names is started,
// with an argument list, never through a shell command line.
struct ShellRequest {
    QString file; // document, or program when isProgram
    QStringList arguments;
    QString folder;
    bool isProgram = false;

    static ShellRequest document(const QString &path) { return {path, {}, {}, false}; }
    static ShellRequest program(const QString &name, const QStringList &arguments, const QString &folder = {})
    {
        return {name, arguments, folder, true};
    }
};

// Carries out the request. Fails with the warning
// "Datei: " + file + " kann nicht geöffnet werden" when that does not work;
// a window shows it with ShowOutcome.
Outcome OpenWithShell(const ShellRequest &request);

// The same without any message; false when it could not be done.
bool OpenDocument(const QString &path);
bool StartProgram(const QString &program, const QStringList &arguments, const QString &folder = {});

// Tests replace the shell with a recorder.
using ShellHandler = std::function<bool(const ShellRequest &)>;
void setShellHandler(ShellHandler handler); // empty restores the real shell

} // namespace kordavo
