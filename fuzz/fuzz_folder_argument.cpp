// Abrako's folder argument: whatever the command line holds, a folder is
// only ever accepted when it is an existing, absolute folder that is no link,
// reached through a resolved parent, and neither the root, a system folder
// nor a protected home folder. The checks only look (realpath, lstat); a
// sandbox below /tmp gives the inputs real folders, links and files to name.
#include "uninstall/Abrako.h"
#include "uninstall/FolderRules.h"
#include "FuzzCheck.h"
#include "uninstall/RunElevatedSupport.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

const QString kSandbox = QStringLiteral("/tmp/kordavo-fuzz-folders");

// Folders, links and a file for the inputs to name; made once, left as they
// are between runs (the seeds name them).
void makeSandbox()
{
    QDir().mkpath(kSandbox + QStringLiteral("/install/sub"));
    QDir().mkpath(kSandbox + QStringLiteral("/home/eva"));
    QDir().mkpath(kSandbox + QStringLiteral("/Leer zeichen/ä"));
    QFile f(kSandbox + QStringLiteral("/datei"));
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write("x");
    const auto link = [](const char *to, const QString &name) {
        ::symlink(to, QFile::encodeName(kSandbox + u'/' + name).constData());
    };
    link("/usr", QStringLiteral("link-usr"));
    link("/", QStringLiteral("link-root"));
    link("install", QStringLiteral("link-install"));
    link("home/eva", QStringLiteral("link-home"));
    link("nirgends", QStringLiteral("link-dangling"));
}

QByteArray resolved(const QByteArray &path)
{
    char *r = ::realpath(path.constData(), nullptr);
    if (!r)
        return {};
    QByteArray out(r);
    std::free(r);
    return out;
}

const QStringList &homes()
{
    static const QStringList h{kSandbox + QStringLiteral("/home/eva"), QDir::homePath()};
    return h;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    makeSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The command line: arguments separated by NUL bytes.
    QStringList arguments;
    for (const QByteArray &a : bytesOf(data, size).split('\0'))
        arguments << QFile::decodeName(a);
    const QString folder = FolderArgument(arguments);
    (void)IsMarkerSwitch(folder);
    (void)JoinParameters(arguments);

    const FolderCheck check = CheckFolderToDelete(folder, homes());
    FUZZ_CHECK_EQ(check.refused(), check.target.isEmpty());
    if (folder.isEmpty() || !folder.startsWith(u'/'))
        FUZZ_CHECK(check.refused());
    if (check.refused())
        return 0;

    const QByteArray target = QFile::encodeName(check.target);
    FUZZ_CHECK(target.startsWith('/') && target != "/" && !target.endsWith('/'));
    FUZZ_CHECK(!target.contains("//"));
    struct stat st {
    };
    FUZZ_CHECK(::lstat(target.constData(), &st) == 0);
    FUZZ_CHECK(S_ISDIR(st.st_mode));
    // The parent is the resolved one, so no link above decides later where
    // the deletion goes.
    const QByteArray parent = target.left(target.lastIndexOf('/'));
    FUZZ_CHECK_EQ(resolved(parent.isEmpty() ? QByteArray("/") : parent), parent.isEmpty() ? QByteArray("/") : parent);
    const QByteArray real = resolved(target);
    FUZZ_CHECK(real != "/");
    for (const char *system : {"/bin", "/boot", "/dev", "/etc", "/home", "/lib", "/lib64", "/opt", "/proc", "/root",
                               "/run", "/sbin", "/srv", "/sys", "/tmp", "/usr", "/var"}) {
        FUZZ_CHECK(target != system);
        const QByteArray r = resolved(system);
        FUZZ_CHECK(r.isEmpty() || real != r);
    }
    for (const QString &home : homes())
        FUZZ_CHECK(real != resolved(QFile::encodeName(home)));
    // The same answer a second time.
    const FolderCheck again = CheckFolderToDelete(folder, homes());
    FUZZ_CHECK_EQ(again.target, check.target);
    return 0;
}
