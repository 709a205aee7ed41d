// Copies its first argument over its second with the gallery's whole-file
// copy, so that a test can kill it in the middle.
#include "common/FileCopy.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    return kordavo::copyFileAtomic(args.at(1), args.at(2)) ? 0 : 1;
}
