// Writes the chart's template pictures into a folder:
//   kordavo_templates <folder>
// The program draws the same pictures itself when a file is missing.
#include "chart/ChartTemplates.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Without a platform chosen, the offscreen one lets the tool build fonts where no display
    // exists. It has to be set before the application object is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before the argument check, because fonts and font metrics
    // need a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kordavo_templates <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char *name;
        QImage picture;
    } pictures[] = {
        {"Vorlage.bmp", kordavo::MakeChartTemplate()},
        {"GewichtVorlage.bmp", kordavo::MakeWeightTemplate()},
        {"Header.bmp", kordavo::MakeLegendStrip()},
    };
    // The first picture that cannot be written stops the run with exit code 1 and leaves earlier
    // files in place. A missing folder argument gives exit code 2.
    for (const auto &p : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(p.name));
        if (!p.picture.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
