/*
 * Builds test data for the gallery tests: generated JPEG pictures and a JPEG with a user comment
 * inserted. GalleryEnv seeds settings, copies the staged installation files into the program
 * folder, and adds year folders and files. It can also snapshot the settings folder, so a test can
 * see whether anything was written there.
 */
#include "GalleryFixture.h"

#include "common/PictureNames.h"
#include "common/Settings.h"
#include "support/TestSettings.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kordavo::test {

QByteArray jpegBytes(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 30, 40), 3));
    // Draws a zigzag whose heights depend on seed, so different seeds give different pictures. The
    // offset (x*7+seed*13)%40-20 keeps each point within -20 to 19 pixels of the middle row.
    for (int x = 10; x + 20 < width; x += 20)
        p.drawLine(x, height / 2 + (x * 7 + seed * 13) % 40 - 20, x + 20,
                   height / 2 + ((x + 20) * 7 + seed * 13) % 40 - 20);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is saved as a JPEG at quality 90 into memory. A failed save is reported as a
    // test failure, but the bytes are still returned.
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return bytes;
}

QByteArray withPictureUser(const QByteArray &jpeg, const QString &userName)
{
    const QByteArray comment = PictureUserComment(userName);
    // FF FE is the JPEG comment marker. Its big-endian length counts the two length bytes plus the
    // comment, so a 10-byte comment gives 00 0C.
    QByteArray segment("\xFF\xFE");
    segment += char((comment.size() + 2) >> 8);
    segment += char((comment.size() + 2) & 0xFF);
    // The segment goes right after the two-byte start-of-image marker, before the picture's own
    // segments.
    return jpeg.left(2) + segment + comment + jpeg.mid(2);
}

GalleryEnv::GalleryEnv(const QMap<QString, QString> &settings, bool withInstallFiles)
{
    // The key is created first so that the seeded values are actually written to the store.
    test::storedSettings().createKey();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        test::seedSetting(it.key(), it.value());
    if (withInstallFiles) {
        const QStringList files = {"html_Vorlage.txt",   "html5_style.css",    "html5_style_mobile.css",
                                   "favicon.ico",        "Bildoro-Banner.png", "Nimbora-Banner.png",
                                   "Knoten-Galerie.png", "Knoten-Ordner.png",  "Knoten-Datei.png"};
        for (const QString &f : files) {
            const QString source = stageDir() + u'/' + f;
            // A missing staged file fails the test and names its path, but copying of the other
            // files goes on.
            EXPECT_TRUE(QFileInfo::exists(source)) << source.toStdString();
            // The file name is appended to programFolder with no separator, so programFolder must
            // end in a slash.
            QFile::copy(source, programFolder() + f);
        }
    }
}

GalleryEnv::~GalleryEnv() {}

QString GalleryEnv::settingsFile() const
{
    return Settings::fileName();
}

QString GalleryEnv::addFile(const QString &year, const QString &name, const QByteArray &bytes)
{
    const QString path = galleryFolder() + year + u'/' + name;
    writeBytes(path, bytes);
    return path;
}

void GalleryEnv::addYear(const QString &year)
{
    QDir().mkpath(galleryFolder() + year);
}

QMap<QString, QByteArray> GalleryEnv::settingsSnapshot() const
{
    // Folders count too: a lock or temporary folder left behind is a write.
    const QString folder = env.path(QStringLiteral("cfg"));
    // Files are keyed by their path relative to the folder. Folders get a trailing slash and a
    // placeholder value, so they never clash with file keys.
    QMap<QString, QByteArray> out = filesBelow(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.insert(QDir(folder).relativeFilePath(it.next()) + u'/', QByteArray("<folder>"));
    return out;
}

} // namespace kordavo::test
