#include "Dialogs.h"
#include "KordavoProgram.h"
#include "ProgramIcon.h"
#include "QtDialogs.h"
#include "TmainForm.h"

#include <QApplication>
#include <clocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Numbers are read and written with our own German rules; the C library
    // must not apply the desktop's locale to them.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Kordavo"));
    QApplication::setWindowIcon(kordavo::programIcon());

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    kordavo::KordavoProgram program;
    if (program.mustEnd())
        return 0;
    program.mainForm().show();
    const int rc = app.exec();
    kordavo::setDialogs(nullptr);
    return rc;
}
