/*
 * Lets Abrako start itself again as root through pkexec, and lets that raised instance recognise
 * such a start and run the registered task. RunElevated runs the task set by SetOnElevateProc
 * directly when already root. Otherwise it first requires that only root can change the program
 * file and every folder above it, then finds pkexec and starts the same program with the pass-on
 * arguments, a marker switch and the parameters. In the raised instance, HandleElevatedStart finds
 * that switch and runs the task with the arguments after it. The raised instance's standard output
 * and pkexec's error output are combined by failureText into the German message. Globals hold the
 * task, the pkexec folders and the test overrides, so SetOnElevateProc must come before
 * RunElevated.
 */
#include "uninstall/RunElevatedSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kordavo {
namespace {

// The switch that marks a raised start: IsMarkerSwitch accepts it after '/' or '-' in any letter
// case, and RunElevated always passes it with '/'.
constexpr char16_t kMarkerId[] = u"6F3A9D2C81E74B5FA0C4D7192E8B5A63";
// Reports longer than this are cut; the window shows them in a message box.
constexpr qsizetype kMaxShownOutput = 4000;

// The task run with root rights; while empty, RunElevated refuses and a raised start ends with
// kExitNoElevateProc.
ElevateProc g_onElevateProc;
// Searched in order before PATH; PATH is used only when none of these folders holds an executable
// file named pkexec.
QStringList g_pkexecFolders = DefaultPkexecFolders();
std::optional<bool> g_elevatedForTests;
bool g_ownProgramTrustedForTests = false;

// Turns any exception from the task into an exit code: ElevationAborted into kExitCancelled,
// anything else into kExitFailed.
int runGuarded(const ElevateProc &proc, const QString &parameters)
{
    try {
        return proc(parameters);
    } catch (const ElevationAborted &) {
        return kExitCancelled;
    } catch (...) {
        return kExitFailed;
    }
}

QString findPkexec()
{
    for (const QString &folder : std::as_const(g_pkexecFolders)) {
        const QFileInfo candidate(folder + QStringLiteral("/pkexec"));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("pkexec"));
}

// Example: trimmed output of 5000 characters becomes its first 4000 followed by " …".
QString shownOutput(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes).trimmed();
    if (text.size() > kMaxShownOutput)
        text = text.left(kMaxShownOutput) + QStringLiteral(" …");
    return text;
}

// pkexec ends with 126 when the prompt was dismissed and with 127 when the
// user is not authorised or no agent can ask; otherwise the exit status is
// the raised instance's own code, cut to 8 bits by the system.
int codeFromExitStatus(int status)
{
    // The raised instance's kExitCancelled arrives cut to its low 8 bits, so it is compared in
    // that form, next to pkexec's own 126.
    if (status == 126 || status == (kExitCancelled & 0xFF))
        return kExitCancelled;
    return status;
}

QString failureText(int code, const QString &report, const QString &pkexecText)
{
    QString text;
    bool showPkexec = false;
    // The text for the code comes first, then the raised instance's report, then pkexec's message,
    // which is added only for kExitNoElevateProc and for unknown codes.
    switch (code) {
    case kExitCancelled:
        text = QStringLiteral("Die Anfrage nach Administratorrechten wurde abgebrochen. Es wurde nichts gelöscht.");
        break;
    case kExitNoElevateProc:
        showPkexec = true;
        // Picks the wording from pkexec's error output; the match ignores letter case.
        if (pkexecText.contains(QStringLiteral("No authentication agent"), Qt::CaseInsensitive))
            text = QStringLiteral("Administratorrechte konnten nicht angefordert werden: Es läuft kein "
                                  "Authentifizierungsprogramm, das nach dem Passwort fragen könnte. "
                                  "Es wurde nichts gelöscht.");
        else if (pkexecText.contains(QStringLiteral("Not authorized"), Qt::CaseInsensitive))
            text = QStringLiteral("Administratorrechte wurden nicht erteilt: Dieser Benutzer ist nicht "
                                  "berechtigt, Abrako mit Administratorrechten zu starten. "
                                  "Es wurde nichts gelöscht.");
        else
            text = QStringLiteral("Administratorrechte wurden nicht erteilt (keine Berechtigung oder kein "
                                  "Authentifizierungsprogramm). Es wurde nichts gelöscht.");
        break;
    case kExitAccessDenied:
        text = QStringLiteral("Zugriff verweigert: Abrako lief ohne Administratorrechte. Es wurde nichts gelöscht.");
        break;
    case kExitFailed:
        // For kExitFailed the general sentence is used only when the raised instance reported
        // nothing itself.
        if (report.isEmpty())
            text = QStringLiteral("Das Löschen mit Administratorrechten ist fehlgeschlagen.");
        break;
    default:
        showPkexec = true;
        text = QStringLiteral("Abrako mit Administratorrechten endete mit dem Fehlercode %1.").arg(code);
        break;
    }
    if (!report.isEmpty())
        text = text.isEmpty() ? report : text + QStringLiteral("\n\n") + report;
    if (showPkexec && !pkexecText.isEmpty())
        text += QStringLiteral("\n\nMeldung von pkexec: ") + pkexecText;
    return text;
}

// Whether anyone but root can change what lies at path: its owner, or
// write rights of group and others. A folder with the sticky bit lets
// others add names, but never replace the ones that are there.
QString changeableBy(const QByteArray &path, const struct stat &st)
{
    const QString shown = u'"' + QFile::decodeName(path) + u'"';
    // Any owner other than root counts, named from the password database, or by number when it has
    // no entry.
    if (st.st_uid != 0) {
        const struct passwd *pw = ::getpwuid(st.st_uid);
        const QString owner = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
        return QStringLiteral("%1 gehört dem Benutzer %2").arg(shown, owner);
    }
    // Example: a root-owned folder with mode 1777 passes because the sticky bit is set; one with
    // mode 0775 is refused.
    const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !sticky)
        return QStringLiteral("in %1 können auch andere Benutzer schreiben").arg(shown);
    return {};
}

} // namespace

QString ReasonNotToRunAsRoot(const QString &program)
{
    // The canonical path has every link resolved, so the walk below judges the real file and its
    // real folders; it is empty when the file is gone.
    QByteArray path = QFile::encodeName(QFileInfo(program).canonicalFilePath());
    if (path.isEmpty())
        return QStringLiteral("die Programmdatei \"%1\" ist nicht mehr vorhanden").arg(program);
    struct stat st {
    };
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QStringLiteral("die Programmdatei \"%1\" ist nicht mehr vorhanden").arg(program);
    // Example: "/opt/kordavo/abrako" is checked, then "/opt/kordavo", "/opt" and "/", and only
    // after "/" passes is the empty string returned.
    for (;;) {
        if (const QString why = changeableBy(path, st); !why.isEmpty())
            return why;
        if (path == "/")
            return {};
        const qsizetype slash = path.lastIndexOf('/');
        path = slash <= 0 ? QByteArray("/") : path.left(slash);
        if (::lstat(path.constData(), &st) != 0)
            return QStringLiteral("\"%1\" kann nicht geprüft werden").arg(QFile::decodeName(path));
    }
}

QString ElevationMarkerId()
{
    return QString::fromUtf16(kMarkerId);
}

bool IsMarkerSwitch(const QString &argument)
{
    const QStringView id(kMarkerId);
    // The switch is the id plus exactly one leading character.
    if (argument.size() != id.size() + 1)
        return false;
    if (argument.front() != u'/' && argument.front() != u'-')
        return false;
    return QStringView(argument).mid(1).compare(id, Qt::CaseInsensitive) == 0;
}

QString JoinParameters(const QStringList &arguments)
{
    // Only arguments that contain a space are quoted. Example: {"-x", "a b"} becomes -x "a b".
    QStringList parts;
    for (const QString &a : arguments)
        parts.append(a.contains(u' ') ? u'"' + a + u'"' : a);
    return parts.join(u' ').trimmed();
}

bool IsElevated()
{
    if (g_elevatedForTests)
        return *g_elevatedForTests;
    return ::geteuid() == 0;
}

void SetOnElevateProc(ElevateProc proc)
{
    g_onElevateProc = std::move(proc);
}

std::optional<int> HandleElevatedStart(const QStringList &arguments)
{
    // Only the first marker counts; everything after it is handed to the task as its parameters.
    qsizetype marker = -1;
    for (qsizetype i = 0; i < arguments.size() && marker < 0; ++i)
        if (IsMarkerSwitch(arguments[i]))
            marker = i;
    if (marker < 0)
        return std::nullopt;
    // Without root rights the result is kExitAccessDenied; with root but no task it is
    // kExitNoElevateProc.
    int code = kExitAccessDenied;
    if (IsElevated()) {
        code = kExitNoElevateProc;
        if (g_onElevateProc)
            code = runGuarded(g_onElevateProc, JoinParameters(arguments.mid(marker + 1)));
    }
    // kStillActive is never returned as a result; it is replaced by kExitFailed, as in
    // RunElevated.
    return code == kStillActive ? kExitFailed : code;
}

ElevatedRun RunElevated(const QStringList &parameters, const QStringList &passOn, const std::function<void()> &waitProc)
{
    // Debug builds stop here; other builds go on and return kExitNoElevateProc with a message.
    Q_ASSERT_X(g_onElevateProc, "RunElevated", "OnElevateProc must be assigned before calling RunElevated");
    ElevatedRun run;
    if (!g_onElevateProc) {
        run.exitCode = kExitNoElevateProc;
        run.message = QStringLiteral("Abrako kann ohne registrierte Aufgabe nichts mit Administratorrechten tun.");
        return run;
    }
    // Already root: the task runs in this process, and a failure has no report or pkexec text to
    // add.
    if (IsElevated()) {
        run.exitCode = runGuarded(g_onElevateProc, JoinParameters(parameters));
        if (run.exitCode == kStillActive)
            run.exitCode = kExitFailed;
        if (run.exitCode != 0)
            run.message = failureText(run.exitCode, {}, {});
        return run;
    }

    // pkexec runs this very file as root: only one that nobody else can
    // change, or root would run what a user put there.
    const QString program = QCoreApplication::applicationFilePath();
    // pkexec would run exactly this file as root, so it is refused unless only root can change it
    // and every folder above it.
    if (!g_ownProgramTrustedForTests) {
        if (const QString why = ReasonNotToRunAsRoot(program); !why.isEmpty()) {
            run.exitCode = kExitFailed;
            run.message = QStringLiteral("Abrako fragt nicht nach Administratorrechten, denn %1: Mit "
                                         "Administratorrechten startet Abrako nur eine Programmdatei, die allein "
                                         "der Administrator (root) verändern kann. Bitte lassen Sie den Ordner von "
                                         "einem Administrator löschen.")
                              .arg(why);
            return run;
        }
    }
    const QString pkexec = findPkexec();
    if (pkexec.isEmpty()) {
        run.exitCode = kExitNotFound;
        run.message = QStringLiteral("Das Programm \"pkexec\" wurde nicht gefunden; ohne pkexec kann Abrako keine "
                                     "Administratorrechte anfordern. Es wurde nichts gelöscht.");
        return run;
    }
    QProcess process;
    process.setProgram(pkexec);
    // The raised instance sees the program, the pass-on arguments, the marker and then the
    // parameters, and HandleElevatedStart takes only what follows the marker.
    process.setArguments(QStringList{program} + passOn + QStringList{u'/' + ElevationMarkerId()} + parameters);
    // Nothing from this instance's standard input reaches pkexec or the raised instance.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        run.exitCode = kExitFailed;
        run.message = QStringLiteral("Das Programm \"pkexec\" konnte nicht gestartet werden (%1). "
                                     "Es wurde nichts gelöscht.")
                          .arg(process.errorString());
        return run;
    }
    // waitProc is called again and again until the process has stopped; without one, this call
    // blocks until the process ends.
    if (waitProc) {
        while (process.state() != QProcess::NotRunning)
            waitProc();
    } else {
        process.waitForFinished(-1);
    }
    const QString report = shownOutput(process.readAllStandardOutput());
    const QString pkexecText = shownOutput(process.readAllStandardError());
    // A crash or kill counts as kExitFailed; a normal exit is mapped through codeFromExitStatus.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? codeFromExitStatus(process.exitCode()) : kExitFailed;
    if (run.exitCode != 0)
        run.message = failureText(run.exitCode, report, pkexecText);
    return run;
}

void SetPreferredPkexecFolders(const QStringList &folders)
{
    g_pkexecFolders = folders;
}

QStringList DefaultPkexecFolders()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
}

void SetElevatedForTests(std::optional<bool> elevated)
{
    g_elevatedForTests = elevated;
}

void SetOwnProgramTrustedForTests(bool trusted)
{
    g_ownProgramTrustedForTests = trusted;
}

} // namespace kordavo
