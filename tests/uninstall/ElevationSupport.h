#pragma once
#include "uninstall/RunElevatedSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kordavo::test {

// What the pkexec stand-in does.
struct PkexecBehaviour {
    int exitStatus = 0;
    QByteArray standardOutput;
    QByteArray standardError;
    double sleepSeconds = 0;
};

// A stand-in for pkexec, first on PATH while the object lives: it records
// its arguments, may sleep, writes the given texts to standard output and
// standard error, and ends with the given exit status. The preferred system
// folders are emptied so that PATH decides, the raised-rights answer is
// forced to "no", and the program's own file counts as root's alone.
// Everything is restored on destruction.
class FakePkexec
{
public:
    using Behaviour = PkexecBehaviour;

    explicit FakePkexec(const Behaviour &behaviour = {});
    ~FakePkexec();
    FakePkexec(const FakePkexec &) = delete;
    FakePkexec &operator=(const FakePkexec &) = delete;

    // The arguments of the last run; empty when it never ran.
    QStringList recordedArguments() const;
    bool ran() const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// Writes an executable stand-in script into folder/pkexec.
void writeFakePkexec(const QString &folder, const FakePkexec::Behaviour &behaviour, const QString &record);

} // namespace kordavo::test
