#include "AppState.h"
#include "Dialogs.h"
#include "MonthChart.h"
#include "QtDialogs.h"
#include "TmainForm.h"

#include <QApplication>
#include <QIcon>
#include <clocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Numbers are read and written with our own German rules; the C library
    // must not apply the desktop's locale to them.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Kordavo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kordavo.png")));

    kordavo::QtDialogs dialogs;
    kordavo::setDialogs(&dialogs);

    kordavo::AppState state;
    kordavo::MonthChart chart(state);
    kordavo::TmainForm mainForm(state, chart);
    if (mainForm.mustEnd())
        return 0;
    mainForm.show();
    const int rc = app.exec();
    kordavo::setDialogs(nullptr);
    return rc;
}
