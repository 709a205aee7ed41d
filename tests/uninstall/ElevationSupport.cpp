#include "ElevationSupport.h"

#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kordavo::test {

void writeFakePkexec(const QString &folder, const FakePkexec::Behaviour &behaviour, const QString &record)
{
    // Both outputs go into side files that the script cats, so arbitrary bytes reach the caller
    // without any shell quoting.
    const QString out = folder + QStringLiteral("/pkexec.out");
    const QString err = folder + QStringLiteral("/pkexec.err");
    writeBytes(out, behaviour.standardOutput);
    writeBytes(err, behaviour.standardError);
    QByteArray script = "#!/bin/sh\n";
    // Each argument is written followed by a NUL: arguments "a" and "b c" give "a\0b c\0", which
    // keeps spaces inside an argument.
    script += "printf '%s\\0' \"$@\" > '" + QFile::encodeName(record) + "'\n";
    if (behaviour.sleepSeconds > 0)
        script += "sleep " + QByteArray::number(behaviour.sleepSeconds) + "\n";
    script += "cat '" + QFile::encodeName(out) + "'\n";
    script += "cat '" + QFile::encodeName(err) + "' >&2\n";
    script += "exit " + QByteArray::number(behaviour.exitStatus) + "\n";
    const QString path = folder + QStringLiteral("/pkexec");
    writeBytes(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

FakePkexec::FakePkexec(const Behaviour &behaviour) : m_oldPath(qgetenv("PATH"))
{
    EXPECT_TRUE(m_dir.isValid());
    writeFakePkexec(m_dir.path(), behaviour, m_dir.path() + QStringLiteral("/record"));
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    SetPreferredPkexecFolders({});
    SetElevatedForTests(false);
    // The stand-in stands for pkexec as a whole: the test program's own
    // file counts as one that only root can change, wherever it was built.
    SetOwnProgramTrustedForTests(true);
}

FakePkexec::~FakePkexec()
{
    qputenv("PATH", m_oldPath);
    SetPreferredPkexecFolders(DefaultPkexecFolders());
    SetElevatedForTests(std::nullopt);
    SetOwnProgramTrustedForTests(false);
}

bool FakePkexec::ran() const
{
    return QFile::exists(m_dir.path() + QStringLiteral("/record"));
}

QStringList FakePkexec::recordedArguments() const
{
    QByteArray bytes = readBytes(m_dir.path() + QStringLiteral("/record"));
    QStringList args;
    // Splits the record at each NUL. "a\0b\0" gives [a, b], because the trailing NUL empties the
    // buffer and ends the loop without an extra empty item. A last piece without a NUL is taken
    // whole.
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\0');
        args.append(QFile::decodeName(bytes.left(end < 0 ? bytes.size() : end)));
        bytes.remove(0, end < 0 ? bytes.size() : end + 1);
    }
    return args;
}

} // namespace kordavo::test
