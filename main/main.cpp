#include "common/Dialogs.h"
#include "program/KordavoProgram.h"
#include "windows/ProgramIcon.h"
#include "common/ui/QtDialogs.h"
#include "common/ui/ScreenPlacement.h"
#include "common/Settings.h"
#include "app/SingleInstance.h"
#include "windows/TmainForm.h"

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

    // One Kordavo per settings store: a second start brings the running
    // program to the front and ends without a window.
    kordavo::SingleInstance instance(kordavo::Settings::fileName());
    if (!instance.claim())
        return 0;
    QWidget *mainWindow = nullptr;
    QObject::connect(&instance, &kordavo::SingleInstance::activationRequested, &app,
                     [&mainWindow] { kordavo::BringProgramToFront(mainWindow); });

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    kordavo::KordavoProgram program;
    if (program.mustEnd())
        return 0;
    mainWindow = &program.mainForm();
    program.mainForm().show();
    const int rc = app.exec();
    mainWindow = nullptr;
    kordavo::setDialogs(nullptr);
    return rc;
}
