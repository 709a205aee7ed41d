#pragma once
// A program folder of the test's own for Bildoro and Nimbora: settings, the
// staged installation files, a gallery folder with year folders and month
// pictures, and a recorder in place of the shell.
#include "support/QtPrinters.h"
#include "support/Seams.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "support/Tools.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kordavo::test {

// A small JPEG picture (a real one, for the browser).
QByteArray jpegBytes(int width = 160, int height = 200, int seed = 0);
// The JPEG with the record of its user that Kordavo's pictures carry: a
// comment segment right after the start of the picture.
QByteArray withPictureUser(const QByteArray &jpeg, const QString &userName);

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

    // The settings store's file and everything else in its folder.
    QMap<QString, QByteArray> settingsSnapshot() const;
};

} // namespace kordavo::test
