#pragma once
// A program folder of the test's own for Bildoro and Nimbora: settings, the
// staged installation files, a gallery folder with year folders and month
// pictures, and a recorder in place of the shell.
#include "OpenWithShell.h"
#include "TestEnv.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

// Failed comparisons show the texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kordavo::test {

// A test that needs an outside tool skips where it is missing, except when
// KORDAVO_REQUIRE_TOOLS=1 (CI), where it fails.
bool toolsRequired();
#define KORDAVO_NEED_TOOL(available, what)                                                         \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (::kordavo::test::toolsRequired())                                                  \
                FAIL() << (what) << " is required (KORDAVO_REQUIRE_TOOLS=1)";                      \
            else                                                                                   \
                GTEST_SKIP() << (what) << " is not installed";                                     \
        }                                                                                          \
    } while (0)

// Records what the programs hand to the shell while it lives.
class ShellRecorder
{
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;
    QList<ShellRequest> requests;
    QStringList files() const;
};

// A small JPEG picture (a real one, for the browser).
QByteArray jpegBytes(int width = 160, int height = 200, int seed = 0);

class GalleryEnv
{
public:
    // Settings as given (string values); "InstallOrt" is not written unless
    // given. The staged installation files are copied into the program
    // folder when withInstallFiles.
    explicit GalleryEnv(const QMap<QString, QString> &settings = {{QStringLiteral("BenutzerName"),
                                                                    QStringLiteral("Max Mustermann")}},
                        bool withInstallFiles = true);
    ~GalleryEnv();

    TestEnv env;
    QString programFolder() const { return env.programFolder(); }
    QString galleryFolder() const { return programFolder() + QStringLiteral("Kordavo-Daten-Galerie/"); }
    QString cloudFolder() const { return programFolder() + QStringLiteral("Cloud-Kordavo-Daten-Galerie/"); }
    QString settingsFile() const;

    // A file in a year folder of the gallery (the folder is made).
    QString addFile(const QString &year, const QString &name, const QByteArray &bytes = jpegBytes());
    void addYear(const QString &year);

    // Every file below folder (relative paths) with its bytes.
    static QMap<QString, QByteArray> filesBelow(const QString &folder);
    // The settings store's file and everything else in its folder.
    QMap<QString, QByteArray> settingsSnapshot() const;
};

} // namespace kordavo::test
