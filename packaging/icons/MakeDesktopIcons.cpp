// Writes the menu icons of the programs in the layout of the hicolor icon
// theme:
//   kordavo_desktop_icons OUTDIR ID_BASE SIZE...
// gives OUTDIR/hicolor/<n>x<n>/apps/ID_BASE.<Program>.png for every size.
// Kordavo's is the window icon the program sets itself.
#include "packaging/icons/DesktopIcons.h"
#include "windows/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <functional>

namespace {

QImage kordavoIcon(int size)
{
    return kordavo::programIcon().pixmap(QSize(size, size)).toImage();
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting needs a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR ID_BASE SIZE...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString idBase = QString::fromLocal8Bit(argv[2]);
    const std::pair<const char *, std::function<QImage(int)>> programs[] = {
        {"Kordavo", kordavoIcon},
        {"Bildoro", kordavo::drawBildoroIcon},
        {"Nimbora", kordavo::drawNimboraIcon},
    };
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            return 1;
        }
        for (const auto &[name, draw] : programs) {
            const QImage image = draw(size).convertToFormat(QImage::Format_ARGB32);
            // The program icon holds a few sizes; it must not be blown up.
            if (image.size() != QSize(size, size)) {
                std::fprintf(stderr, "%s icon: no %dx%d picture\n", name, size, size);
                return 1;
            }
            const QString path = QStringLiteral("%1/%2.%3.png").arg(folder, idBase, QLatin1String(name));
            if (!image.save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
