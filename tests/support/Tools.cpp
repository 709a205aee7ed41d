/*
 * Runs external programs for tests through QProcess and returns their exit code, standard output
 * and standard error, and finds the staged programs, the display script and any tools missing from
 * PATH.
 */
#include "support/Tools.h"

#include "support/TestEnv.h"

#include <QProcess>
#include <QStandardPaths>

namespace kordavo::test {

ToolRun runTool(const QString &program, const QStringList &args, const ToolOptions &options)
{
    QProcess p;
    // The environment is set only when a changer is given; otherwise QProcess lets the child
    // inherit the test's own environment unchanged.
    if (options.environment) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        options.environment(e);
        p.setProcessEnvironment(e);
    }
    if (!options.workingFolder.isEmpty())
        p.setWorkingDirectory(options.workingFolder);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted()) {
        r.err = p.errorString();
        return r;
    }
    // On timeout the result keeps exitCode -1 and empty output, and the kill with a second wait
    // reaps the child before p is destroyed.
    if (!p.waitForFinished(options.timeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << args.join(u' ').toStdString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash reads as -1, so a test never mistakes a signal for a real exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString stagedProgram(const QString &name)
{
    return stageDir() + u'/' + name;
}

QString displayScript()
{
    return QStringLiteral(KORDAVO_SOURCE_DIR "/scripts/display.sh");
}

QString missingTools(const QStringList &names)
{
    QStringList missing;
    for (const QString &name : names) {
        if (QStandardPaths::findExecutable(name).isEmpty())
            missing << name;
    }
    return missing.join(QStringLiteral(", "));
}

bool toolsRequired()
{
    // Only the exact value "1" counts; "true" or "yes" leave missing tools skipped.
    return qEnvironmentVariable("KORDAVO_REQUIRE_TOOLS") == QStringLiteral("1");
}

} // namespace kordavo::test
