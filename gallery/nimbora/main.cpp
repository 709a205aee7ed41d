/*
 * Starts Nimbora like Bildoro, but with a model that takes no settings. The event loop is entered
 * only when start did not already end the program.
 */
#include "CloudGallery.h"
#include "QtDialogs.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Nimbora"));

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    kordavo::gallery::NimboraModel model;
    kordavo::nimbora::TForm1 form(model);
    if (form.mustEnd())
        return 0;
    // Queued, so the quit comes after the perform that showed the ending message has returned.
    QObject::connect(&form, &kordavo::nimbora::TForm1::endRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    const int rc = app.exec();
    kordavo::setDialogs(nullptr);
    return rc;
}
