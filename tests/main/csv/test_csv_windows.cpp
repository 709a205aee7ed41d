// The commands of the menu "Extras" as the program runs them: the menu's
// place, the import's preview shown modally from its menu entry and taken,
// the month drawn afterwards, and the export's choice of months and format.
#include "app/AppState.h"
#include "csv/CsvExport.h"
#include "csv/CsvPreviewModel.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "data/MonthTable.h"
#include "support/ProgramBefore.h"
#include "support/ProgramStart.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "csv/windows/TCsvExportDlg.h"
#include "csv/windows/TCsvImportDlg.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "windows/TmainForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::control;

namespace {

// A program that ran before: Eva's February 2024 shown last.
class CsvWindows : public ::testing::Test
{
protected:
    // Members are built in declaration order, so env exists before before takes it. dialogs
    // returns the paths given to choosePath and records every message text and file request.
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    test::ProgramBefore before{env, [] {
                                   test::ProgramSetup s;
                                   s.stagedFiles = true;
                                   return s;
                               }()};
    // The path of the February table written in SetUp. Tests compare currentTablePath() against it
    // to see whether the shown month changed.
    QString february;

    // SetUp writes February 2024 with a morning and an evening reading on day 3, and slot flags 1
    // and 4 set. It stores the table's path under TabellenDateiName, so the started program shows
    // that month.
    void SetUp() override
    {
        test::TableFile table;
        table.month = 2;
        table.slotFlags = {true, false, false, true};
        table.lines = {test::readingLine({2, 2024}, ReadingSlot::Morgens, 3, 130, 80, 60),
                       test::readingLine({2, 2024}, ReadingSlot::Abends, 3, 128, 79, 62)};
        february = before.writeTable(table);
        test::storedSettings().set(setting::TabellenDateiName, february);
    }

    // Where a user presses a button: on its caption.
    void click(QAbstractButton *button)
    {
        // The click lands at half the button's width or at half the caption width plus 20,
        // whichever is smaller. For example, a 200-pixel button with a 60-pixel caption is clicked
        // at x = 50.
        const int x = std::min(button->width() / 2, button->fontMetrics().horizontalAdvance(button->text()) / 2 + 20);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
    }
};

TEST_F(CsvWindows, TheMenuExtrasStandsBetweenOptionenAndHilfe)
{
    // The program is only constructed here, not started: the menu bar exists before startProgram.
    KordavoProgram program;
    QStringList titles;
    for (QAction *a : program.mainForm().menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Datei"), QStringLiteral("Einstellungen"), QStringLiteral("Mittelwerte"),
                           QStringLiteral("Messwerte"), QStringLiteral("&Tabelle"), QStringLiteral("&Optionen"),
                           QStringLiteral("E&xtras"), QStringLiteral("&Hilfe")}));
    QStringList entries;
    // control() finds a child by its object name, so renaming "Extras1" or the actions breaks
    // these lookups.
    for (QAction *a : control<QMenu>(&program.mainForm(), "Extras1")->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Messwerte als CSV-Datei &exportieren..."),
                                    QStringLiteral("Messwerte aus CSV-Datei &importieren...")}));
}

TEST_F(CsvWindows, TheImportShowsItsPreviewAndTheTakenMonthIsDrawn)
{
    const QString csv = env.path(QStringLiteral("app.csv"));
    // The file uses month/day dates, 12-hour times, English headers and an unused Notes column.
    // The third row's systolic 300 lies outside 0 to 280, which gives the counts of 2 taken and 1
    // not taken.
    test::writeBytes(csv, "Date,Time,SYS,DIA,Pulse,Notes\n"
                          "3/5/2024,7:05 AM,132,84,68,\n"
                          "3/5/2024,9:15 PM,128,81,72,walk\n"
                          "3/6/2024,7:00 AM,300,81,72,\n");
    KordavoProgram program;
    test::startProgram(program);
    // February must be current before the import, so the later switch to March shows the import
    // changed it.
    ASSERT_EQ(program.state().currentTablePath(), february);
    dialogs.choosePath(csv);

    TCsvImportDlg &preview = program.csvImportDialog();
    bool shown = false;
    // The callback runs while the preview is open. trigger() at 264 returns only after the
    // Übernehmen click closed it, which is why shown is checked after the trigger.
    test::whenShown(&preview, [&] {
        shown = true;
        EXPECT_TRUE(control<QLabel>(&preview, "DateiLabel")->text().endsWith(QStringLiteral("app.csv")));
        EXPECT_EQ(control<QLabel>(&preview, "SpaltenLabel")->text(), QStringLiteral("Nicht verwendete Spalten: Notes"));
        EXPECT_EQ(control<QLabel>(&preview, "SummeLabel")->text(),
                  QStringLiteral("2 Messwerte werden übernommen (in 1 Monatstabelle), 1 wird nicht übernommen."));
        const QAbstractItemModel *model = control<QTableView>(&preview, "VorschauTabelle")->model();
        // The preview lists every row, including the refused one with its reason.
        ASSERT_EQ(model->rowCount(), 3);
        auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
        // The time picks the slot: 7:05 AM gives Morgens and 9:15 PM gives Abends. The date is
        // shown as dd.MM.yyyy, next to its month name.
        EXPECT_EQ(cell(0, CsvPreviewModel::Date), QStringLiteral("05.03.2024"));
        EXPECT_EQ(cell(0, CsvPreviewModel::Month), QStringLiteral("März 2024"));
        EXPECT_EQ(cell(0, CsvPreviewModel::Slot), QStringLiteral("Morgens"));
        EXPECT_EQ(cell(1, CsvPreviewModel::Slot), QStringLiteral("Abends"));
        EXPECT_EQ(cell(1, CsvPreviewModel::Verdict), QStringLiteral("wird übernommen"));
        EXPECT_EQ(cell(2, CsvPreviewModel::Verdict),
                  QStringLiteral("nicht übernommen: Systolisch 300 liegt außerhalb von 0 bis 280"));
        // Nothing is written while the preview shows.
        EXPECT_FALSE(QFileInfo::exists(before.tablePath(QStringLiteral("Eva"), 3, 2024)));
        click(control<QPushButton>(&preview, "UebernehmenBtn"));
    });
    control<QAction>(&program.mainForm(), "CsvImport1")->trigger();
    EXPECT_TRUE(shown);

    const QString march = before.tablePath(QStringLiteral("Eva"), 3, 2024);
    // 9:15 PM is written as 21:15. The weight is written as 0 because the file has no weight
    // column.
    EXPECT_EQ(ReadReadingLines(march),
              (QStringList{QStringLiteral("Morgens den 05.03.2024 Z=07:05 s=132, d=84, p=68, Gewicht=0"),
                           QStringLiteral("Abends den 05.03.2024 Z=21:15 s=128, d=81, p=72, Gewicht=0")}));
    // The new month keeps the slot boxes of the month shown before.
    EXPECT_TRUE(test::readBytes(march).contains("1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n"));
    // After the preview closes, exactly one message reports the counts again, in the past tense.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "2 Messwerte wurden übernommen (in 1 Monatstabelle), 1 wurde nicht übernommen.")});
    // The month taken is the month shown now.
    EXPECT_EQ(program.state().currentTablePath(), march);
    // The shown month is the two-digit month number, with 2 entries read from the new file.
    EXPECT_EQ(program.state().shownMonth(), QStringLiteral("03"));
    EXPECT_EQ(program.state().entryList().size(), 2);
    EXPECT_TRUE(program.state().titleText().contains(QStringLiteral("März 2024")))
        << program.state().titleText().toStdString();
}

TEST_F(CsvWindows, AMonthShownThatTheImportWroteIntoStaysShownWithItsNewReadings)
{
    const QString csv = env.path(QStringLiteral("app.csv"));
    // One row falls in the shown February and one in March. February stays current and shows its
    // new third entry, while March gets a file of its own.
    test::writeBytes(csv, "Datum;Uhrzeit;SYS;DIA;Puls\r\n"
                          "04.02.2024;07:30;131;81;61\r\n"
                          "05.03.2024;07:30;132;84;68\r\n");
    KordavoProgram program;
    test::startProgram(program);
    dialogs.choosePath(csv);
    test::whenShown(&program.csvImportDialog(),
                    [&] { click(control<QPushButton>(&program.csvImportDialog(), "UebernehmenBtn")); });
    control<QAction>(&program.mainForm(), "CsvImport1")->trigger();
    EXPECT_EQ(program.state().currentTablePath(), february);
    EXPECT_EQ(program.state().entryList().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(before.tablePath(QStringLiteral("Eva"), 3, 2024)));
}

TEST_F(CsvWindows, AbbrechenInThePreviewWritesNothing)
{
    const QString csv = env.path(QStringLiteral("app.csv"));
    test::writeBytes(csv, "Datum;Uhrzeit;SYS;DIA;Puls\r\n05.03.2024;07:30;132;84;68\r\n");
    KordavoProgram program;
    test::startProgram(program);
    // A snapshot of every file's bytes below the data folder; after Abbrechen, the bytes must be
    // identical.
    const QMap<QString, QByteArray> data = test::filesBelow(before.dataFolder());
    dialogs.choosePath(csv);
    test::whenShown(&program.csvImportDialog(),
                    [&] { click(control<QPushButton>(&program.csvImportDialog(), "AbbrechenBtn")); });
    control<QAction>(&program.mainForm(), "CsvImport1")->trigger();
    EXPECT_EQ(test::filesBelow(before.dataFolder()), data);
    EXPECT_EQ(program.state().currentTablePath(), february);
    // Abbrechen shows no message at all.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(CsvWindows, AFileThatCannotBeReadIsToldAndNoPreviewShows)
{
    const QString csv = env.path(QStringLiteral("kaputt.csv"));
    test::writeBytes(csv, "Datum;Uhrzeit;SYS;DIA;Puls\r\n\"05.03.2024;07:30;132;84;68\r\n");
    KordavoProgram program;
    test::startProgram(program);
    dialogs.choosePath(csv);
    bool shown = false;
    test::whenShown(&program.csvImportDialog(), [&] { shown = true; });
    control<QAction>(&program.mainForm(), "CsvImport1")->trigger();
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Zeile 2: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht geschlossen.")});
}

TEST_F(CsvWindows, TheExportAsksForTheMonthsTheFormatAndTheFile)
{
    // The January 2024 reading carries the weight "70,5". The January 2023 table must not appear
    // in an export of the year 2024.
    test::TableFile january;
    january.month = 1;
    january.lines = {test::readingLine({1, 2024}, ReadingSlot::Messung2, 31, 140, 90, 70, QStringLiteral("70,5"))};
    before.writeTable(january);
    test::TableFile older = january;
    older.year = 2023;
    older.lines = {test::readingLine({1, 2023}, ReadingSlot::Messung2, 31, 141, 91, 71)};
    before.writeTable(older);
    KordavoProgram program;
    test::startProgram(program);
    const QString out = env.path(QStringLiteral("export.csv"));
    dialogs.choosePath(out);
    TCsvExportDlg &dlg = program.csvExportDialog();
    test::whenShown(&dlg, [&] {
        // The radio texts name the shown month and its year, and the month is chosen by default.
        EXPECT_EQ(control<QRadioButton>(&dlg, "MonatRadio")->text(),
                  QStringLiteral("der angezeigte Monat: Februar 2024"));
        EXPECT_TRUE(control<QRadioButton>(&dlg, "MonatRadio")->isChecked());
        EXPECT_EQ(control<QRadioButton>(&dlg, "JahrRadio")->text(), QStringLiteral("das ganze Jahr 2024"));
        click(control<QRadioButton>(&dlg, "JahrRadio"));
        click(control<QRadioButton>(&dlg, "IsoRadio"));
        click(control<QPushButton>(&dlg, "SpeichernBtn"));
    });
    control<QAction>(&program.mainForm(), "CsvExport1")->trigger();
    // Exactly one Save request is made, and its suggested name is built from the user name and the
    // chosen year.
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests().at(0).mode, FileDialogRequest::Mode::Save);
    EXPECT_TRUE(dialogs.fileRequests().at(0).fileName.endsWith(QStringLiteral("Eva_Messwerte_2024.csv")));
    // In the ISO format the delimiter is ',', dates are yyyy-MM-dd and the weight uses a decimal
    // point. Readings made without a weight leave the last field empty. Months come in order and
    // each line ends in CR LF.
    EXPECT_EQ(test::readBytes(out), QByteArray("Datum,Uhrzeit,Messung,Systolisch,Diastolisch,Puls,Gewicht\r\n"
                                               "2024-01-31,07:30,Messung2,140,90,70,70.5\r\n"
                                               "2024-02-03,07:30,Morgens,130,80,60,\r\n"
                                               "2024-02-03,07:30,Abends,128,79,62,\r\n"));
    // The message counts 3 readings from 2 tables and names the chosen file.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("3 Messwerte aus 2 Monatstabellen wurden in die Datei ") + out
                                           + QStringLiteral(" geschrieben.")});
}

} // namespace
