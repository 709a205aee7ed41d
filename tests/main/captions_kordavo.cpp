// Kordavo's windows for the caption test: the program makes its main window
// with all of its dialogs, as it starts; the "Info" box, made only when it
// is asked for, is made next to them.
#include "CaptionFit.h"
#include "CsvImport.h"
#include "CsvReadings.h"
#include "KordavoProgram.h"
#include "ScriptedDialogs.h"
#include "Startup.h"
#include "TAboutBox.h"
#include "TCsvExportDlg.h"
#include "TCsvImportDlg.h"
#include "TestEnv.h"
#include "TmainForm.h"

#include <memory>

namespace {

// The program with the settings of a run before, so no window is missing.
class KordavoWindows : public QWidget
{
public:
    KordavoWindows()
    {
        kordavo::StartupDecision(m_env.programFolder());
        program = std::make_unique<kordavo::KordavoProgram>();
        aboutBox = new kordavo::TAboutBox(&program->mainForm());
        // The windows of the menu "Extras" with the longest texts they show:
        // a month with a long name, and a preview of a file with a long path
        // and many columns that are not used.
        program->csvExportDialog().offerShownMonth(QStringLiteral("September 2024"), QStringLiteral("2024"));
        kordavo::CsvReadingsFile file;
        file.encoding = kordavo::CsvEncoding::Utf8WithMark;
        file.delimiter = u'\t';
        file.headerLine = 12;
        for (int i = 0; i < 30; ++i)
            file.ignoredColumns << QStringLiteral("Unbekannte Spalte %1").arg(i);
        kordavo::ImportPlan plan;
        plan.rows.resize(3);
        file.rows.resize(3);
        plan.rows[0].verdict = kordavo::ImportVerdict::Taken;
        plan.rows[1].verdict = kordavo::ImportVerdict::AlreadyThere;
        plan.months.resize(12);
        program->csvImportDialog().showPreview(
            QStringLiteral("/home/eva/Dokumente/Blutdruck/Exporte aus der App des Messgeräts/2024/") + QString(200, u'x')
                + QStringLiteral(".csv"),
            file, plan);
    }
    // The windows go before the settings folder they were made from.
    ~KordavoWindows() override { program.reset(); }

private:
    kordavo::test::TestEnv m_env;
    kordavo::test::ScriptedDialogs m_dialogs;

public:
    std::unique_ptr<kordavo::KordavoProgram> program;
    kordavo::TAboutBox *aboutBox = nullptr;
};

const kordavo::test::RegisterWindow kordavoWindows{
    QStringLiteral("Kordavo"), [] { return std::make_unique<KordavoWindows>(); }};

} // namespace
