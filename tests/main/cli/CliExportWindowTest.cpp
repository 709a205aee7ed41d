// The window commands of the exports give what kordavo-cli bild and pdf
// give: the same JPEG bytes, the same documents apart from the creation
// date. And what the windows leave behind: no temporary file in the year
// folder, no viewer for a document that was not written.
#include "CliFixture.h"
#include "program/ExportCommands.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "common/MachPause.h"
#include "program/MainCommands.h"
#include "export/Jpeg.h"
#include "common/OpenWithShell.h"
#include "common/PictureNames.h"
#include "support/ScriptedDialogs.h"
#include "export/windows/TBildspeichernForm.h"
#include "export/windows/TPatientenDatenInPDFform.h"
#include "table/windows/TTabellenDlg.h"
#include "export/windows/TmachPdfDateiForm.h"
#include "windows/TmainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The creation date is the only part of a document that may differ.
QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:\\d{14}\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

// Everything in a folder, hidden files included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Answers the modal patient data dialog once it is shown.
void whenPatientDialogShows(TPatientenDatenInPDFform &dlg, std::function<void()> answer)
{
    auto *timer = new QTimer(&dlg);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &dlg, [timer, &dlg, answer] {
        if (!dlg.isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer();
    });
    timer->start();
}

class ExportWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TMachPause::setTimeScale(0.01);
        setShellHandler([this](const ShellRequest &r) {
            shellRequests.append(r);
            return true;
        });
        table = cli.writeMonth(fullMonth());
        out = cli.env.root() + "/ausgabe/";
        QDir().mkpath(out);
        yearFolder = cli.dataFolder() + "2024";
        patientFile = cli.env.root() + "/Patientendaten.txt";
        QFile f(patientFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Eva Beispiel\r\nGeb. 01.02.1950\r\nHausarzt Dr. M\xfcller\r\n");
    }
    void TearDown() override
    {
        setShellHandler({});
        TMachPause::setTimeScale(1.0);
    }

    // The program with the month drawn, as after "Öffnen und als Grafik
    // anzeigen".
    void startProgram()
    {
        program = std::make_unique<KordavoProgram>();
        ASSERT_FALSE(program->mustEnd());
        TmainForm &form = program->mainForm();
        form.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.deferredStartupDone(); }, 5000));
        QApplication::processEvents();
        program->commands().GrafikZeichnen(table);
        dialogs.clear();
    }

    // Runs a PDF command and waits until the export window's work is over.
    QString runPdf(const std::function<void()> &command)
    {
        QSignalSpy done(&program->pdfWindow(), &TmachPdfDateiForm::finished);
        command();
        if (!QTest::qWaitFor([&] { return done.count() > 0; }, 10000))
            return QStringLiteral("(keine Ende)");
        return done.first().first().toString();
    }

    CliEnv cli;
    ScriptedDialogs dialogs;
    std::unique_ptr<KordavoProgram> program;
    QList<ShellRequest> shellRequests;
    QString table, out, yearFolder, patientFile;
};

TEST_F(ExportWindows, ChartPictureIsTheToolsPictureAndLeavesNothingElse)
{
    const CliResult r = cli.run({"bild", table, out + "bild.jpg"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    startProgram();
    const QStringList before = filesIn(yearFolder);

    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    const QString picture = yearFolder + "/M_rz_2024_Eva.jpg";
    ASSERT_EQ(dialogs.texts(), QStringList{"Ordner und Name der erstellten Grafik: " + picture});
    EXPECT_EQ(readBytes(picture), readBytes(out + "bild.jpg"));
    QStringList expected = before;
    expected << "M_rz_2024_Eva.jpg";
    expected.sort();
    EXPECT_EQ(filesIn(yearFolder), expected);
    EXPECT_EQ(program->progressWindow().windowTitle(), "Grafik speichern");
    EXPECT_TRUE(
        program->progressWindow().text().startsWith("Es wird die Kordavo-Daten-Grafik erstellt und im Ordner\r\n"));
    EXPECT_FALSE(program->progressWindow().isVisible());
}

// With the real pause lengths the progress window shows the seconds left:
// "-" when it opens, then one less every second, from 3 for the chart
// picture's four pauses.
TEST_F(ExportWindows, ProgressWindowCountsTheRealPausesDown)
{
    startProgram();
    TMachPause::setTimeScale(1.0);
    TBildspeichernForm &progress = program->progressWindow();
    QStringList shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (progress.isVisible() && (shown.isEmpty() || shown.last() != progress.countdownText()))
            shown << progress.countdownText();
    });
    watch.start(20);
    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    watch.stop();
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    // The last second may end before its tick is seen.
    ASSERT_GE(shown.size(), 4) << shown.join(' ').toStdString();
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"-", "3", "2", "1"})) << shown.join(' ').toStdString();
    EXPECT_LE(shown.size(), 5) << shown.join(' ').toStdString();
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(ExportWindows, ChartPlusTableGoesThroughTheTableWindowWithOneMessage)
{
    const CliResult r = cli.run({"bild", table, out + "bild.jpg", "--mit-tabelle"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    startProgram();

    control<QAction>(&program->mainForm(), "GrafikPlusTabelleSpeichernJpg")->trigger();
    const QString picture = yearFolder + "/M_rz_2024_Eva.jpg";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.texts().isEmpty(); }, 10000));
    EXPECT_EQ(dialogs.texts(), QStringList{"Ordner und Name der erstellten Grafik: " + picture});
    EXPECT_EQ(readBytes(picture), readBytes(out + "bild.jpg"));
    EXPECT_EQ(program->progressWindow().windowTitle(), "Grafik plus Tabelle speichern");
    for (const QString &f : filesIn(yearFolder))
        EXPECT_FALSE(f.startsWith("tmp2", Qt::CaseInsensitive) || f.startsWith('.')) << f.toStdString();
    program->tableDialog().close();
}

struct PdfCase {
    const char *name;
    const char *art;
    const char *ort; // "" without patient data
};

class ExportDocuments : public ExportWindows, public ::testing::WithParamInterface<PdfCase>
{
};

TEST_P(ExportDocuments, AreTheToolsDocumentsAndOpenInTheViewer)
{
    const PdfCase &c = GetParam();
    QStringList args = {"pdf", table, out + "tool.pdf", "--art", c.art};
    if (*c.ort)
        args << "--patientendaten" << patientFile << "--ort" << c.ort;
    const CliResult r = cli.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    startProgram();

    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    whenPatientDialogShows(patient, [&] {
        if (!*c.ort) {
            control<QPushButton>(&patient, "KeineDatenButton")->click();
            return;
        }
        control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
        const QString box = QString(c.ort) == "unter-grafik"  ? "unterDieGrafikCheckBox"
                            : QString(c.ort) == "vor-tabelle" ? "InEigeneSeiteOberhalbDerTabelleCheckBox"
                                                              : "InEigeneSeiteunterhalbDerTabelleCheckBox";
        control<QCheckBox>(&patient, box.toLatin1().constData())->setChecked(true);
        control<QPushButton>(&patient, "OKButton")->click();
    });
    const QString document = out + "fenster.pdf";
    // The file dialogs in turn: the patient data file, then the document.
    if (*c.ort)
        dialogs.choosePath(patientFile);
    dialogs.choosePath(document);
    const QString art = c.art;
    const QString written = runPdf([&] {
        if (art == "grafik") {
            control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger();
        } else {
            control<QAction>(&program->mainForm(),
                             art == "tabelle" ? "TabelleSpeichernPdf" : "GrafikUndTabelleSpeichernPdf")
                ->trigger();
        }
    });
    ASSERT_EQ(written, document) << dialogs.texts().join('|').toStdString();
    const FileDialogRequest &save = dialogs.fileRequests().last();
    EXPECT_EQ(save.caption, "PDF-Erstellung");
    EXPECT_EQ(save.fileName, cli.dataFolder() + "2024/März 2024 Eva");
    EXPECT_EQ(save.defaultSuffix, "pdf");
    EXPECT_EQ(withoutCreationDate(readBytes(document)), withoutCreationDate(readBytes(out + "tool.pdf")));
    ASSERT_EQ(shellRequests.size(), 1);
    EXPECT_EQ(shellRequests.first().file, document);
    for (const QString &f : filesIn(yearFolder))
        EXPECT_TRUE(f.endsWith(".tab") || f.endsWith(".txt")) << f.toStdString();
    if (program->tableDialog().isVisible())
        program->tableDialog().close();
}

INSTANTIATE_TEST_SUITE_P(KindsAndPlaces, ExportDocuments,
                         ::testing::Values(PdfCase{"grafik", "grafik", ""},
                                           PdfCase{"grafik_unter", "grafik", "unter-grafik"},
                                           PdfCase{"tabelle_vor", "tabelle", "vor-tabelle"},
                                           PdfCase{"tabelle_nach", "tabelle", "nach-tabelle"},
                                           PdfCase{"beides", "beides", ""},
                                           PdfCase{"beides_unter", "beides", "unter-grafik"},
                                           PdfCase{"beides_nach", "beides", "nach-tabelle"}),
                         [](const ::testing::TestParamInfo<PdfCase> &p) { return std::string(p.param.name); });

TEST_F(ExportWindows, CancelledOrFailedDocumentOpensNoViewerAndLeavesNothing)
{
    startProgram();
    const QStringList before = filesIn(yearFolder);
    TPatientenDatenInPDFform &patient = program->patientDataDialog();

    // OK without a file: the message, and the document without patient data.
    whenPatientDialogShows(patient, [&] { control<QPushButton>(&patient, "OKButton")->click(); });
    dialogs.choosePath(QString()); // the save dialog cancelled
    EXPECT_EQ(runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); }), QString());
    EXPECT_EQ(dialogs.texts(), QStringList{"Sie haben keine Patientendaten-Datei ausgewählt!"});
    EXPECT_TRUE(shellRequests.isEmpty());
    EXPECT_EQ(filesIn(yearFolder), before);

    // A folder that does not exist: a German message, no viewer.
    dialogs.clear();
    whenPatientDialogShows(patient, [&] { control<QPushButton>(&patient, "KeineDatenButton")->click(); });
    dialogs.choosePath(out + "fehlt/dokument.pdf");
    EXPECT_EQ(runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); }), QString());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Error);
    EXPECT_TRUE(dialogs.texts().first().contains("kann nicht geschrieben werden"))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(shellRequests.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out + "fehlt"));
    EXPECT_EQ(filesIn(yearFolder), before);
}

// Patient lines with a no-break space and a lone CR: the document of the
// window holds the lines as the file has them, byte for byte the tool's.
TEST_F(ExportWindows, PatientLinesReachTheDocumentAsTheToolWritesThem)
{
    QFile f(patientFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Eva\xA0M\xFCller\r\nBlutdruck\r120/80 (morgens)\r\n\xA0\xA0"
            "einger\xFC"
            "ckt\r\n");
    f.close();
    const CliResult r = cli.run(
        {"pdf", table, out + "tool.pdf", "--art", "grafik", "--patientendaten", patientFile, "--ort", "unter-grafik"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    startProgram();
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    whenPatientDialogShows(patient, [&] {
        control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
        control<QPushButton>(&patient, "OKButton")->click();
    });
    dialogs.choosePath(patientFile);
    dialogs.choosePath(out + "fenster.pdf");
    ASSERT_EQ(runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); }),
              out + "fenster.pdf")
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(withoutCreationDate(readBytes(out + "fenster.pdf")), withoutCreationDate(readBytes(out + "tool.pdf")));
}

// A patient file that is there but cannot be read: the message, and the
// dialog stays open for another file or "Keine Daten einfügen".
TEST_F(ExportWindows, AnUnreadablePatientFileKeepsTheDialogOpen)
{
    startProgram();
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    bool openAfterOk = false;
    QStringList messagesAtOk;
    whenPatientDialogShows(patient, [&] {
        control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
        ASSERT_EQ(patient.chosenFile(), patientFile);
        // Now the file can no longer be read (root reads any file, but not
        // the memory file of a process from its start).
        ASSERT_TRUE(QFile::remove(patientFile));
        if (::geteuid() == 0) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), patientFile));
        } else {
            writeBytes(patientFile, "x");
            ASSERT_TRUE(QFile::setPermissions(patientFile, QFileDevice::WriteOwner));
        }
        control<QPushButton>(&patient, "OKButton")->click();
        QApplication::processEvents();
        openAfterOk = patient.isVisible();
        messagesAtOk = dialogs.texts();
        control<QPushButton>(&patient, "KeineDatenButton")->click();
    });
    dialogs.choosePath(patientFile);
    dialogs.choosePath(out + "ohne.pdf");
    ASSERT_EQ(runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); }),
              out + "ohne.pdf");
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(messagesAtOk.size(), 1);
    EXPECT_EQ(messagesAtOk.first(), "Die Datei mit den Patientendaten " + patientFile + " kann nicht gelesen werden.");
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Error);
    // The document without patient data, as "Keine Daten einfügen" asks.
    const CliResult r = cli.run({"pdf", table, out + "tool.pdf", "--art", "grafik"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(withoutCreationDate(readBytes(out + "ohne.pdf")), withoutCreationDate(readBytes(out + "tool.pdf")));
}

// The save dialog adds ".pdf" only to a name without a dot; the name ends
// in the user name, which may hold one ("Dr. Eva").
TEST_F(ExportWindows, TheDocumentsNameEndsInPdf)
{
    startProgram();
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    // The names chosen in the save dialogs of one document, in turn.
    const auto pdf = [&](const QStringList &chosen) {
        whenPatientDialogShows(patient, [&] { control<QPushButton>(&patient, "KeineDatenButton")->click(); });
        for (const QString &path : chosen)
            dialogs.choosePath(path);
        return runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); });
    };
    EXPECT_EQ(pdf({out + "März 2024 Dr. Eva"}), out + "März 2024 Dr. Eva.pdf");
    EXPECT_TRUE(QFileInfo::exists(out + "März 2024 Dr. Eva.pdf"));
    EXPECT_FALSE(QFileInfo::exists(out + "März 2024 Dr. Eva"));
    EXPECT_EQ(pdf({out + "Bericht.PDF"}), out + "Bericht.PDF");
    ASSERT_EQ(shellRequests.size(), 2);
    EXPECT_EQ(shellRequests.first().file, out + "März 2024 Dr. Eva.pdf");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join('|').toStdString();

    // A file of the full name is replaced only when the user says so; else
    // the dialog asks again, with the full name.
    dialogs.clear();
    writeBytes(out + "Frau Dr. Eva.pdf", "ältere Datei");
    dialogs.answer(MsgResult::No);
    EXPECT_EQ(pdf({out + "Frau Dr. Eva", out + "Frau Dr. Eva.2024"}), out + "Frau Dr. Eva.2024.pdf");
    EXPECT_EQ(readBytes(out + "Frau Dr. Eva.pdf"), "ältere Datei");
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Datei " + out
                                           + "Frau Dr. Eva.pdf ist schon vorhanden.\n"
                                             "Soll sie ersetzt werden?"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().buttons, MsgButtons::YesNo);
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_EQ(dialogs.fileRequests().last().fileName, out + "Frau Dr. Eva.pdf");
    dialogs.answer(MsgResult::Yes);
    EXPECT_EQ(pdf({out + "Frau Dr. Eva"}), out + "Frau Dr. Eva.pdf");
    EXPECT_TRUE(readBytes(out + "Frau Dr. Eva.pdf").startsWith("%PDF-1.4"));
}

// Before a table is drawn the title names no month ("von Eva"): no picture
// is saved anywhere, and the user is told why.
TEST_F(ExportWindows, WithoutAMonthShownNoPictureIsSaved)
{
    program = std::make_unique<KordavoProgram>();
    ASSERT_FALSE(program->mustEnd());
    TmainForm &form = program->mainForm();
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.deferredStartupDone(); }, 5000));
    dialogs.clear();
    const QMap<QString, QByteArray> before = filesBelow(cli.dataBase());
    for (const char *action : {"GrafikSpeichernJpg", "GrafikPlusTabelleSpeichernJpg"}) {
        dialogs.clear();
        control<QAction>(&form, action)->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Es wird noch kein Monat angezeigt, daher kann keine Grafik "
                                               "gespeichert werden.\nÖffnen Sie zuerst die Tabelle eines Monats."})
            << action;
        EXPECT_FALSE(program->progressWindow().isVisible());
        EXPECT_FALSE(program->tableDialog().isVisible());
    }
    EXPECT_EQ(filesBelow(cli.dataBase()), before);
}

// "Eva" and "Eva " share the picture name: the picture records its user,
// and another user's picture is replaced only when the user says so.
TEST_F(ExportWindows, AnotherUsersPictureOfTheSameNameIsKeptUnlessTheUserSaysSo)
{
    startProgram();
    const QString picture = yearFolder + "/M_rz_2024_Eva.jpg";
    QImage other(40, 30, QImage::Format_RGB888);
    other.fill(Qt::red);
    const QByteArray othersPicture = EncodeJpeg(other, PictureUserComment("Eva "));
    writeBytes(picture, othersPicture);

    dialogs.answer(MsgResult::No);
    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Datei " + picture
                                           + " enthält die Grafik des Benutzers \"Eva \".\n"
                                             "Soll sie durch Ihre Grafik ersetzt werden?"});
    EXPECT_EQ(readBytes(picture), othersPicture);
    EXPECT_FALSE(program->progressWindow().isVisible());

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().last(), "Ordner und Name der erstellten Grafik: " + picture);
    EXPECT_EQ(PictureUserOfFile(picture), std::optional<QString>("Eva"));

    // Her own picture is replaced without a question.
    dialogs.clear();
    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Ordner und Name der erstellten Grafik: " + picture});
}

// The progress window keeps its size, stands in the middle of the screen
// and stays while the export counts: Escape does not hide it.
TEST_F(ExportWindows, TheProgressWindowStaysUntilTheExportEnds)
{
    startProgram();
    TBildspeichernForm &progress = program->progressWindow();
    EXPECT_EQ(progress.minimumSize(), QSize(546, 160));
    EXPECT_EQ(progress.maximumSize(), QSize(546, 160));
    int escapes = 0;
    bool hiddenByEscape = false;
    QRect place;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (!progress.isVisible() || escapes > 0)
            return;
        place = progress.frameGeometry();
        QTest::keyClick(&progress, Qt::Key_Escape);
        ++escapes;
        hiddenByEscape = !progress.isVisible();
    });
    press.start(5);
    TMachPause::setTimeScale(0.05);
    control<QAction>(&program->mainForm(), "GrafikSpeichernJpg")->trigger();
    press.stop();
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(hiddenByEscape);
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(progress.isVisible());
    const QRect screen = progress.screen()->geometry();
    EXPECT_EQ(place.topLeft(),
              QPoint(screen.width() / 2 - place.width() / 2, screen.height() / 2 - place.height() / 2));
}

// The patient data dialog keeps its size and stands in the middle of the
// screen, wherever the main window is.
TEST_F(ExportWindows, ThePatientDialogIsCentredOnTheScreenWithItsSize)
{
    startProgram();
    program->mainForm().move(0, 0);
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    QRect shownAt;
    whenPatientDialogShows(patient, [&] {
        QApplication::processEvents();
        shownAt = patient.frameGeometry();
        control<QPushButton>(&patient, "KeineDatenButton")->click();
    });
    dialogs.choosePath(QString());
    runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); });
    EXPECT_EQ(patient.minimumSize(), QSize(436, 249));
    EXPECT_EQ(patient.maximumSize(), QSize(436, 249));
    const QRect screen = patient.screen()->geometry();
    EXPECT_EQ(shownAt.topLeft(),
              QPoint(screen.width() / 2 - shownAt.width() / 2, screen.height() / 2 - shownAt.height() / 2));
}

// A document saved over an older one keeps its modes, execute bits of a
// copy from a FAT stick among them: it is still handed to the viewer and
// never run.
TEST_F(ExportWindows, ADocumentWithExecuteBitsIsOpenedAndNeverRun)
{
    startProgram();
    const QString document = out + "alt.pdf";
    writeBytes(document, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::ExeOther));
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    whenPatientDialogShows(patient, [&] { control<QPushButton>(&patient, "KeineDatenButton")->click(); });
    dialogs.choosePath(document);
    ASSERT_EQ(runPdf([&] { control<QAction>(&program->mainForm(), "GrafikSpeichernPdf")->trigger(); }), document);
    ASSERT_TRUE(QFileInfo(document).isExecutable());
    ASSERT_EQ(shellRequests.size(), 1);
    EXPECT_EQ(shellRequests.first().file, document);
    EXPECT_FALSE(shellRequests.first().isProgram);
}

TEST_F(ExportWindows, PatientDataPlacesExcludeEachOther)
{
    startProgram();
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    patient.applyPresets(PresetsFor(DocumentKind::ChartAndTable));
    auto *below = control<QCheckBox>(&patient, "unterDieGrafikCheckBox");
    auto *before = control<QCheckBox>(&patient, "InEigeneSeiteOberhalbDerTabelleCheckBox");
    auto *after = control<QCheckBox>(&patient, "InEigeneSeiteunterhalbDerTabelleCheckBox");
    EXPECT_TRUE(below->isChecked());
    after->setChecked(true);
    EXPECT_FALSE(below->isChecked());
    EXPECT_EQ(patient.place(), PatientPlace::PageAfterTable);
    before->setChecked(true);
    EXPECT_FALSE(after->isChecked());
    EXPECT_FALSE(below->isChecked());
    EXPECT_EQ(patient.place(), PatientPlace::PageBeforeTable);
    before->setChecked(false);
    EXPECT_EQ(patient.place(), PatientPlace::None);

    patient.setProgramFolder(cli.programFolder());
    dialogs.choosePath(QString());
    control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
    const FileDialogRequest &open = dialogs.fileRequests().last();
    EXPECT_EQ(QFileInfo(open.fileName).fileName(), "Patientendaten.txt");
    EXPECT_EQ(QDir(QFileInfo(open.fileName).absolutePath()), QDir(cli.programFolder()));
    EXPECT_EQ(patient.fileLabelText(), "Es ist noch keine Datei mit Patientendaten zum Einfügen ausgewählt!");
}

// The chosen file's path is shown as it is: folder names are never taken
// for markup.
TEST_F(ExportWindows, ThePatientDataFileIsNamedAsPlainText)
{
    startProgram();
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    const QString file = cli.env.root() + "/<b>Arzt</b>/Patientendaten.txt";
    writeBytes(file, "Eva Muster\r\n");
    dialogs.choosePath(file);
    control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
    auto *label = control<QLabel>(&patient, "Label3");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->text().contains("<b>Arzt</b>")) << label->text().toStdString();
}

} // namespace

namespace {

// One program run through every export, one after the other, as a user
// would: the chart picture, the chart plus table picture, then the three
// documents. With KORDAVO_WALKTHROUGH_OUT set, the pictures, the documents
// and grabs of the windows on the way are left in that folder to be looked
// at. (The export walkthrough, tests/main/export/walk_export.py, takes the
// staged program through the same exports by the accessibility bus.)
TEST_F(ExportWindows, WalkthroughOfAllExports)
{
    const QString keep = qEnvironmentVariable("KORDAVO_WALKTHROUGH_OUT");
    const auto grab = [&](QWidget *w, const QString &name) {
        if (!keep.isEmpty() && w->isVisible())
            w->grab().save(keep + '/' + name + ".png");
    };
    startProgram();
    TmainForm &form = program->mainForm();
    grab(&form, "1-hauptfenster");

    // The progress window is grabbed while it counts down.
    QTimer watch;
    int grabs = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TBildspeichernForm &p = program->progressWindow();
        if (p.isVisible() && grabs < 2)
            grab(&p, QString("2-fortschritt-%1").arg(++grabs));
    });
    watch.start(5);
    TMachPause::setTimeScale(0.05);
    control<QAction>(&form, "GrafikSpeichernJpg")->trigger();
    const QString picture = yearFolder + "/M_rz_2024_Eva.jpg";
    ASSERT_EQ(dialogs.texts().size(), 1);
    grabs = 1; // one grab of each progress window
    if (!keep.isEmpty())
        QFile::copy(picture, keep + "/3-grafik.jpg");
    dialogs.clear();
    control<QAction>(&form, "GrafikPlusTabelleSpeichernJpg")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.texts().isEmpty(); }, 20000));
    grab(&program->tableDialog(), "4-tabellenfenster");
    if (!keep.isEmpty())
        QFile::copy(picture, keep + "/5-grafik-plus-tabelle.jpg");
    program->tableDialog().close();
    watch.stop();
    TMachPause::setTimeScale(0.01);

    struct Doc {
        const char *action;
        const char *box; // nullptr: no patient data
        const char *name;
    };
    const Doc docs[] = {{"GrafikSpeichernPdf", "unterDieGrafikCheckBox", "6-grafik"},
                        {"TabelleSpeichernPdf", "InEigeneSeiteOberhalbDerTabelleCheckBox", "7-tabelle"},
                        {"GrafikUndTabelleSpeichernPdf", "InEigeneSeiteunterhalbDerTabelleCheckBox", "8-beides"}};
    TPatientenDatenInPDFform &patient = program->patientDataDialog();
    bool firstDocument = true;
    for (const Doc &d : docs) {
        dialogs.clear();
        whenPatientDialogShows(patient, [&, choose = firstDocument] {
            if (choose)
                control<QPushButton>(&patient, "DateiAuswaehlenButton")->click();
            control<QCheckBox>(&patient, d.box)->setChecked(true);
            grab(&patient, QString(d.name) + "-patientendaten");
            control<QPushButton>(&patient, "OKButton")->click();
        });
        if (firstDocument)
            dialogs.choosePath(patientFile);
        firstDocument = false;
        const QString document = out + d.name + ".pdf";
        dialogs.choosePath(document);
        const QString written = runPdf([&] { control<QAction>(&form, d.action)->trigger(); });
        ASSERT_EQ(written, document) << dialogs.texts().join('|').toStdString();
        if (!keep.isEmpty())
            QFile::copy(document, keep + '/' + d.name + ".pdf");
        if (program->tableDialog().isVisible())
            program->tableDialog().close();
    }
    EXPECT_EQ(shellRequests.size(), 3);
}

} // namespace
