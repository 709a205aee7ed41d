#include "AppState.h"
#include "Dialogs.h"
#include "MonthChart.h"
#include "QtDialogs.h"
#include "ProgramIcon.h"
#include "TmainForm.h"
#include "table/TTabellenDlg.h"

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

    kordavo::AppState state;
    kordavo::MonthChart chart(state);
    kordavo::TmainForm mainForm(state, chart);
    if (mainForm.mustEnd())
        return 0;
    // The other windows come into being after the main window, each once for
    // the whole run.
    mainForm.TabellenDlg = new kordavo::TTabellenDlg(state, &mainForm, &mainForm);
    mainForm.show();
    const int rc = app.exec();
    kordavo::setDialogs(nullptr);
    return rc;
}
