/*
 * Starts Abrako in one of three ways: as the raised instance, which finishes before any
 * application object exists; without a window, printing any message to standard error; or with the
 * form, whose work starts from the event loop.
 */
#include "uninstall/Abrako.h"
#include "common/MachPause.h"
#include "common/ui/QtDialogs.h"
#include "uninstall/RunElevatedSupport.h"
#include "uninstall/TAbrakoForm.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));

    // The raised instance does its work here and ends before any window or
    // display is needed.
    kordavo::SetOnElevateProc(kordavo::MakeOnElevateProc(arguments, kordavo::ReportToStandardOutput));
    if (const std::optional<int> code = kordavo::HandleElevatedStart(arguments))
        return *code;

    if (!kordavo::NeedsWindow(arguments)) {
        QCoreApplication app(argc, argv);
        kordavo::TMachPause pause;
        const kordavo::FangAnResult result = kordavo::FangAn(arguments, pause, {});
        if (!result.message.isEmpty())
            std::fprintf(stderr, "%s\n", result.message.toLocal8Bit().constData());
        return result.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Abrako"));
    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);
    kordavo::TAbrakoForm form(arguments);
    form.show();
    // The zero-delay timer runs FangAn only once exec has started the loop, so the window shows
    // first and FangAn's exit call has a loop to end.
    QTimer::singleShot(0, &form, &kordavo::TAbrakoForm::FangAn);
    const int rc = app.exec();
    // Unregisters the dialogs before the local object they point to is destroyed.
    kordavo::setDialogs(nullptr);
    return rc;
}
