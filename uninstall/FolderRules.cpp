#include "uninstall/FolderRules.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kordavo {
namespace {

// Folders that hold the system itself. Where one is a link (/bin on a merged
// /usr), the folder it names is protected as well.
const char *const kSystemFolders[] = {
    "/bin",  "/boot", "/dev", "/etc",  "/home", "/lib", "/lib64", "/media", "/mnt", "/opt",
    "/proc", "/root", "/run", "/sbin", "/srv",  "/sys", "/tmp",   "/usr",   "/var",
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

// The forms a protected folder is known by: as written (cleaned) and where
// its links lead.
QList<QByteArray> formsOf(const QByteArray &path)
{
    QList<QByteArray> forms;
    if (path.isEmpty() || !path.startsWith('/'))
        return forms;
    forms.append(QFile::encodeName(QDir::cleanPath(QFile::decodeName(path))));
    const QByteArray r = resolvedPath(path);
    if (!r.isEmpty() && r != forms.first())
        forms.append(r);
    return forms;
}

enum class Relation { None, Same, Holds };

// Whether target is the protected folder, or a folder above it.
Relation relationTo(const QByteArray &target, const QByteArray &protectedFolder)
{
    Relation relation = Relation::None;
    for (const QByteArray &form : formsOf(protectedFolder)) {
        if (form == target)
            return Relation::Same;
        if (form.startsWith(target + '/'))
            relation = Relation::Holds;
    }
    return relation;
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

QString missingOrUncheckable(const QString &shown, int error)
{
    return error == ENOENT || error == ENOTDIR
               ? QStringLiteral("Der Ordner %1 existiert nicht.").arg(shown)
               : QStringLiteral("Der Ordner %1 kann nicht geprüft werden (%2) und wird nicht gelöscht.")
                     .arg(shown, SystemErrorText(error));
}

// A path walked name by name; refusal set when it may not be walked.
struct Walked {
    QByteArray target;
    QString refusal;
};

Walked walkWithoutLinks(const QString &argument, const QString &shown)
{
    // The argument walked one name at a time, as it is written. Every
    // folder on the way must be a real folder, never a link, so the folder
    // deleted is exactly the one the argument (and a password prompt
    // showing it) names; ".." then simply goes back one name. Only the last
    // name is looked at after the rules below, so a link there is named as
    // what it is.
    QList<QByteArray> names;
    for (const QByteArray &name : QFile::encodeName(argument).split('/')) {
        if (!name.isEmpty() && name != ".")
            names.append(name);
    }
    QList<QByteArray> parts;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray &name = names.at(i);
        if (name == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(name);
        if (i == names.size() - 1)
            break;
        const QByteArray onTheWay = '/' + parts.join('/');
        struct stat st {
        };
        if (::lstat(onTheWay.constData(), &st) != 0) {
            return Walked{{}, missingOrUncheckable(shown, errno)};
        }
        if (S_ISLNK(st.st_mode)) {
            return Walked{{},
                          QStringLiteral("Der Weg zu %1 führt über die symbolische Verknüpfung \"%2\"; "
                                         "es wird nichts gelöscht.")
                              .arg(shown, QFile::decodeName(onTheWay))};
        }
        if (!S_ISDIR(st.st_mode)) {
            return Walked{{}, missingOrUncheckable(shown, ENOTDIR)};
        }
    }
    if (parts.isEmpty()) {
        return Walked{{},
                      QStringLiteral("%1 ist das Wurzelverzeichnis des Systems und wird nicht gelöscht.").arg(shown)};
    }
    return Walked{'/' + parts.join('/'), {}};
}

// The refusal of a target that is, or holds, a system folder or a home
// folder; empty when it is neither.
QString protectedFolderRefusal(const QByteArray &target, const QString &shown, const QStringList &homeFolders)
{
    // A folder that is itself protected is named as such before one that
    // merely holds a protected folder (/usr holds /bin's /usr/bin).
    for (const char *system : kSystemFolders) {
        if (relationTo(target, QByteArray(system)) == Relation::Same) {
            return QStringLiteral("%1 ist ein Systemordner und wird nicht gelöscht.").arg(shown);
        }
    }
    for (const QString &home : homeFolders) {
        if (relationTo(target, QFile::encodeName(home)) == Relation::Same) {
            return QStringLiteral("%1 ist der persönliche Ordner eines Benutzers "
                                  "und wird nicht gelöscht.")
                .arg(shown);
        }
    }
    for (const char *system : kSystemFolders) {
        if (relationTo(target, QByteArray(system)) == Relation::Holds) {
            return QStringLiteral("%1 enthält den Systemordner \"%2\" und wird nicht gelöscht.")
                .arg(shown, QString::fromLatin1(system));
        }
    }
    for (const QString &home : homeFolders) {
        if (relationTo(target, QFile::encodeName(home)) == Relation::Holds) {
            return QStringLiteral("%1 enthält den persönlichen Ordner \"%2\" eines Benutzers "
                                  "und wird nicht gelöscht.")
                .arg(shown, home);
        }
    }
    return {};
}

// The refusal of a last name that is not a marked Kordavo program folder;
// empty when it is one.
QString lastNameRefusal(const QByteArray &target, const QString &shown, const QString &argument)
{
    struct stat st {
    };
    if (::lstat(target.constData(), &st) != 0) {
        return missingOrUncheckable(shown, errno);
    }
    if (S_ISLNK(st.st_mode)) {
        return QStringLiteral("%1 ist eine symbolische Verknüpfung und kein Ordner; "
                              "sie wird nicht gelöscht.")
            .arg(shown);
    }
    if (!S_ISDIR(st.st_mode)) {
        return QStringLiteral("%1 ist kein Ordner und wird nicht gelöscht.").arg(shown);
    }
    const int fd = ::open(target.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    const bool marked = fd >= 0 && HoldsProgramFolderMark(fd);
    if (fd >= 0)
        ::close(fd);
    if (!marked) {
        return NotAProgramFolderText(argument);
    }
    return {};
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
                                       "und wird nicht gelöscht.")
                            .arg(shown);
        return check;
    }

    const Walked walked = walkWithoutLinks(argument, shown);
    check.refusal = walked.refusal;
    if (check.refused())
        return check;
    check.refusal = protectedFolderRefusal(walked.target, shown, homeFolders);
    if (check.refused())
        return check;
    check.refusal = lastNameRefusal(walked.target, shown, argument);
    if (!check.refused())
        check.target = QFile::decodeName(walked.target);
    return check;
}

QString NotAProgramFolderText(const QString &argument)
{
    return QStringLiteral("\"%1\" ist kein Kordavo-Programmordner (die Datei %2 fehlt oder gehört nicht "
                          "dem Besitzer des Ordners) und wird nicht gelöscht.")
        .arg(argument, QString::fromLatin1(kProgramFolderMark));
}

bool HoldsProgramFolderMark(int folderFd)
{
    struct stat folder {
    };
    struct stat mark {
    };
    return ::fstat(folderFd, &folder) == 0 && ::fstatat(folderFd, kProgramFolderMark, &mark, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISREG(mark.st_mode) && mark.st_uid == folder.st_uid;
}

QStringList ProtectedHomeFolders()
{
    QStringList homes;
    const auto add = [&homes](const QString &home) {
        if (!home.isEmpty() && !homes.contains(home))
            homes.append(home);
    };
    ::setpwent();
    while (const struct passwd *pw = ::getpwent()) {
        if (pw->pw_dir)
            add(QFile::decodeName(pw->pw_dir));
    }
    ::endpwent();
    add(qEnvironmentVariable("HOME"));
    add(homeOfUser(::getuid()));
    add(homeOfUserNamedIn("PKEXEC_UID"));
    add(homeOfUserNamedIn("SUDO_UID"));
    return homes;
}

} // namespace kordavo
