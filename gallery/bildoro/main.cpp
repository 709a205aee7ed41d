#include "QtDialogs.h"
#include "TForm1.h"
#include "YearGallery.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Bildoro"));

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    kordavo::gallery::BildoroModel model;
    kordavo::bildoro::TForm1 form(model);
    if (form.mustEnd())
        return 0;
    QObject::connect(&form, &kordavo::bildoro::TForm1::endRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    const int rc = app.exec();
    kordavo::setDialogs(nullptr);
    return rc;
}
