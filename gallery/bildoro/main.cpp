/*
 * Starts Bildoro: it installs the Qt message boxes, opens the settings read-only, builds the model
 * and window, and runs the event loop. When the start has already ended the program, main returns
 * 0 without showing the window.
 */
#include "common/ui/QtDialogs.h"
#include "common/Settings.h"
#include "gallery/bildoro/TForm1.h"
#include "gallery/YearGallery.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Bildoro"));

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    // The gallery changes no setting: a value missing reads as empty.
    const std::unique_ptr<kordavo::Settings> settings(kordavo::Settings::readOnlyView());
    kordavo::gallery::BildoroModel model(*settings);
    kordavo::bildoro::TForm1 form(model);
    if (form.mustEnd())
        return 0;
    // Queued, so quit runs after perform has returned and once the loop is running.
    QObject::connect(&form, &kordavo::bildoro::TForm1::endRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    form.show();
    const int rc = app.exec();
    // The dialogs are removed before the local dialogs object is destroyed.
    kordavo::setDialogs(nullptr);
    return rc;
}
