// Screenshots of the settings dialog, the six big-button panels and the
// entry dialog in touch form with the keypad open, taken from the screen as
// the window manager shows them:
//   kordavo_shell_screenshots OUTDIR
// scripts/screenshot-shell.sh runs it under Xvfb with openbox, in a copy of
// the staged program folder with settings of its own and touch mode forced.
#include "common/Dialogs.h"
#include "program/KordavoProgram.h"
#include "shell/MenuPanels.h"
#include "data/MonthTable.h"
#include "windows/ProgramIcon.h"
#include "common/ui/QtDialogs.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "entry/windows/TEingabeDlg.h"
#include "shell/windows/TEinstellDlg.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "support/TestSettings.h"
#include "windows/TmainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <clocale>
#include <cstdio>

using namespace kordavo;

namespace {

// The absolute output folder; it is set before the first shot.
QString g_out;
// Counts the shots that could not be written; any such failure makes the program exit with 1.
int g_failures = 0;

void shoot(const QString &name)
{
    // The wait gives the window manager time to map and paint the window. Window id 0 grabs the
    // whole screen, with frames and decorations.
    QTest::qWait(1200);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = g_out + u'/' + name + QStringLiteral(".png");
    if (!screen.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void tap(QWidget *window, const char *field)
{
    // A field that is not found is skipped silently, and the shot is then taken without the
    // keypad.
    if (QWidget *w = window->findChild<QWidget *>(QLatin1String(field)))
        QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // This comes after QApplication, which on Unix sets the locale from the environment, so that
    // numbers use a decimal point again.
    std::setlocale(LC_NUMERIC, "C");
    // The organization and application names decide where the settings are stored, so they must be
    // set before any settings are read.
    QApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QApplication::setApplicationName(QStringLiteral("Kordavo"));
    QApplication::setWindowIcon(programIcon());
    // The arguments are checked after QApplication has removed its own options from argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: kordavo_shell_screenshots OUTDIR\n");
        return 2;
    }
    g_out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_out);

    QtDialogs dialogs;
    setDialogs(&dialogs);

    // A month of Eva's, so the windows show what a user has.
    StartupDecision(test::storedSettings(), CurrentProgramFolder());
    const QString data = CurrentProgramFolder() + QStringLiteral("Kordavo-Daten-Galerie/2024/");
    QDir().mkpath(data);
    const QString table = data + QStringLiteral("Eva_03_2024.tab");
    QStringList lines;
    for (int day = 1; day <= 12; ++day)
        lines << SplitForDisplay(QStringLiteral("Morgens den %1.03.2024 Z=07:30 s=%2, d=%3, p=%4, Gewicht=%5")
                                     .arg(day, 2, 10, QChar(u'0'))
                                     .arg(128 + day % 5 * 3)
                                     .arg(80 + day % 4 * 2)
                                     .arg(66 + day % 3)
                                     .arg(QStringLiteral("99,5")));
    WriteMonthTable(table, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                    {true, true, true, true}, lines);
    // Both settings are stored before KordavoProgram is built, so that it reads them.
    test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
    test::storedSettings().set(setting::TabellenDateiName, table);

    {
        // The program lives in this block so that every window is gone before setDialogs(nullptr)
        // removes the dialogs it uses.
        KordavoProgram program;
        if (program.mustEnd())
            return 1;
        TmainForm &form = program.mainForm();
        form.show();
        QElapsedTimer t;
        t.start();
        // The wait lasts at most 10 s; the main window is shot even if the deferred startup has
        // not finished by then.
        while (!form.deferredStartupDone() && t.elapsed() < 10000)
            QTest::qWait(20);
        shoot(QStringLiteral("0-hauptfenster"));

        TEinstellDlg &settings = program.settingsDialog();
        settings.show();
        shoot(QStringLiteral("1-einstellungen"));
        settings.hide();

        const char *names[] = {"2-menue",         "3-datei-menue",    "4-datei-oeffnen-menue",
                               "5-tabelle-menue", "6-optionen-menue", "7-hilfe-menue"};
        for (PanelId id : kAllPanels) {
            program.menuPanels().show(id);
            // The shot name is looked up by the PanelId value, so the order of names must follow
            // the enum's order.
            shoot(QString::fromLatin1(names[static_cast<int>(id)]));
            // Everything is closed after each shot, so that the next shot shows only its own
            // panel.
            program.menuPanels().AlleMenuesSchliessen();
        }
        // The main panel with a sub-panel above it, as a user opens them.
        program.menuPanels().MenueleisteGrossClick();
        program.menuPanels().show(PanelId::File);
        shoot(QStringLiteral("8-menue-und-datei-menue"));
        program.menuPanels().AlleMenuesSchliessen();

        TEingabeDlg &entry = program.entryDialog();
        entry.show();
        // The dialog gets time to lay out before the fields are tapped; each tap puts a field in
        // focus, which opens the keypad.
        QTest::qWait(800);
        tap(&entry, "SpinEdit4");
        shoot(QStringLiteral("9-eingabe-touch-systolisch"));
        tap(&entry, "GewichtEdit");
        shoot(QStringLiteral("10-eingabe-touch-gewicht"));
        // The keypad is closed before the dialog is hidden.
        program.touchKeypad().close();
        entry.hide();
        form.close();
    }
    setDialogs(nullptr);
    return g_failures == 0 ? 0 : 1;
}
