// Writes the help document Kordavo-Hilfe.pdf into the given folder.
#include "resources/HelpText.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a folder argument it prints the usage and exits with 2. A failed write prints the
    // reason and exits with 1, and success exits with 0.
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: kordavo_help ORDNER\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Kordavo-Hilfe.pdf"));
    QString error;
    if (!kordavo::WriteHelpPdf(path, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
