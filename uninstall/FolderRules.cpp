#include "FolderRules.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kordavo {
namespace {

// Folders that hold the system itself. Where one is a link (/bin on a merged
// /usr), the folder it names is protected as well.
const char *const kSystemFolders[] = {
    "/bin", "/boot", "/dev", "/etc", "/home", "/lib", "/lib64", "/opt", "/proc",
    "/root", "/run", "/sbin", "/srv", "/sys", "/tmp", "/usr", "/var",
};

QByteArray resolvedPath(const QByteArray &path)
{
    char *r = ::realpath(path.constData(), nullptr);
    if (!r)
        return {};
    QByteArray out(r);
    std::free(r);
    return out;
}

// True when target (resolved) is the folder named by path, itself or where
// its links lead.
bool isSameFolder(const QByteArray &target, const QByteArray &path)
{
    if (path.isEmpty() || !path.startsWith('/'))
        return false;
    if (target == QFile::encodeName(QDir::cleanPath(QFile::decodeName(path))))
        return true;
    const QByteArray r = resolvedPath(path);
    return !r.isEmpty() && r == target;
}

QString homeOfUser(uid_t uid)
{
    const struct passwd *pw = ::getpwuid(uid);
    return pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
}

QString homeOfUserNamedIn(const char *variable)
{
    bool ok = false;
    const uint uid = qEnvironmentVariable(variable).toUInt(&ok);
    return ok ? homeOfUser(static_cast<uid_t>(uid)) : QString();
}

} // namespace

QString SystemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert");
    case ENOENT: return QStringLiteral("nicht vorhanden");
    case EBUSY: return QStringLiteral("wird gerade verwendet");
    case EROFS: return QStringLiteral("schreibgeschütztes Dateisystem");
    case ENOTEMPTY:
    case EEXIST: return QStringLiteral("Ordner ist nicht leer");
    case ENOTDIR: return QStringLiteral("kein Ordner");
    case ELOOP: return QStringLiteral("symbolische Verknüpfung");
    case EMFILE:
    case ENFILE: return QStringLiteral("zu viele geöffnete Dateien");
    case ENAMETOOLONG: return QStringLiteral("Name zu lang");
    case ENOMEM: return QStringLiteral("nicht genügend Arbeitsspeicher");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler");
    default: break;
    }
    const char *name = ::strerrorname_np(error);
    return QStringLiteral("Systemfehler %1").arg(name ? QString::fromLatin1(name) : QString::number(error));
}

FolderCheck CheckFolderToDelete(const QString &argument, const QStringList &homeFolders)
{
    FolderCheck check;
    const QString shown = u'"' + argument + u'"';
    if (argument.isEmpty()) {
        check.refusal = QStringLiteral("Es wurde kein Ordner zum Löschen angegeben.");
        return check;
    }
    if (!argument.startsWith(u'/')) {
        check.refusal = QStringLiteral("Der Ordner %1 ist nicht mit vollständigem Pfad angegeben "
                                       "und wird nicht gelöscht.").arg(shown);
        return check;
    }
    const QString rootRefusal =
        QStringLiteral("%1 ist das Wurzelverzeichnis des Systems und wird nicht gelöscht.").arg(shown);

    // A trailing '/' names the same folder; the argument itself is what is
    // examined, never the place a final link leads to.
    QByteArray path = QFile::encodeName(argument);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (path == "/") {
        check.refusal = rootRefusal;
        return check;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray base = path.mid(slash + 1);
    const bool dotName = base == "." || base == "..";

    // The folder as it will be deleted: the parent resolved (links above the
    // folder are part of how it is reached), the last name kept as it is.
    // "." and ".." name a real folder only after resolving.
    QByteArray target;
    if (dotName) {
        target = resolvedPath(path);
    } else {
        const QByteArray parent = resolvedPath(slash == 0 ? QByteArray("/") : path.left(slash));
        if (!parent.isEmpty())
            target = parent == "/" ? "/" + base : parent + '/' + base;
    }
    if (target.isEmpty()) {
        const int error = errno;
        check.refusal = error == ENOENT || error == ENOTDIR
            ? QStringLiteral("Der Ordner %1 existiert nicht.").arg(shown)
            : QStringLiteral("Der Ordner %1 kann nicht geprüft werden (%2) und wird nicht gelöscht.")
                  .arg(shown, SystemErrorText(error));
        return check;
    }

    if (target == "/") {
        check.refusal = rootRefusal;
        return check;
    }
    for (const char *system : kSystemFolders) {
        if (isSameFolder(target, QByteArray(system))) {
            check.refusal = QStringLiteral("%1 ist ein Systemordner und wird nicht gelöscht.").arg(shown);
            return check;
        }
    }
    for (const QString &home : homeFolders) {
        if (isSameFolder(target, QFile::encodeName(home))) {
            check.refusal = QStringLiteral("%1 ist der persönliche Ordner eines Benutzers "
                                           "und wird nicht gelöscht.").arg(shown);
            return check;
        }
    }

    struct stat st{};
    if (::lstat(target.constData(), &st) != 0) {
        const int error = errno;
        check.refusal = error == ENOENT || error == ENOTDIR
            ? QStringLiteral("Der Ordner %1 existiert nicht.").arg(shown)
            : QStringLiteral("Der Ordner %1 kann nicht geprüft werden (%2) und wird nicht gelöscht.")
                  .arg(shown, SystemErrorText(error));
        return check;
    }
    if (S_ISLNK(st.st_mode)) {
        check.refusal = QStringLiteral("%1 ist eine symbolische Verknüpfung und kein Ordner; "
                                       "sie wird nicht gelöscht.").arg(shown);
        return check;
    }
    if (!S_ISDIR(st.st_mode)) {
        check.refusal = QStringLiteral("%1 ist kein Ordner und wird nicht gelöscht.").arg(shown);
        return check;
    }
    check.target = QFile::decodeName(target);
    return check;
}

QStringList ProtectedHomeFolders()
{
    QStringList homes;
    const auto add = [&homes](const QString &home) {
        if (!home.isEmpty() && !homes.contains(home))
            homes.append(home);
    };
    add(qEnvironmentVariable("HOME"));
    add(homeOfUser(::getuid()));
    add(homeOfUserNamedIn("PKEXEC_UID"));
    add(homeOfUserNamedIn("SUDO_UID"));
    return homes;
}

} // namespace kordavo
