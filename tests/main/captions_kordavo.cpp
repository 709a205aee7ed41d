// Kordavo's windows for the caption test: the program makes its main window
// with all of its dialogs, as it starts; the "Info" box, made only when it
// is asked for, is made next to them. In touch form the entry dialog fills
// a screen of 1280 x 800 or 1920 x 1080, and the touch keypad is open for a
// value or for the weight.
#include "support/CaptionFit.h"
#include "support/TestSettings.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "program/KordavoProgram.h"
#include "support/ScriptedDialogs.h"
#include "app/Startup.h"
#include "windows/TAboutBox.h"
#include "csv/windows/TCsvExportDlg.h"
#include "csv/windows/TCsvImportDlg.h"
#include "entry/windows/TEingabeDlg.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "support/TestEnv.h"
#include "windows/TmainForm.h"
#include "shell/TouchMode.h"

#include <memory>

namespace {

// The program with the settings of a run before, so no window is missing.
class KordavoWindows : public kordavo::test::WindowHolder
{
public:
    explicit KordavoWindows(bool touch = false)
    {
        kordavo::StartupDecision(kordavo::test::storedSettings(), m_env.programFolder());
        if (touch)
            qputenv(kordavo::kTouchEnvironment, "1");
        program = std::make_unique<kordavo::KordavoProgram>();
        qunsetenv(kordavo::kTouchEnvironment);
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
            QStringLiteral("/home/eva/Dokumente/Blutdruck/Exporte aus der App des Messgeräts/2024/")
                + QString(200, u'x') + QStringLiteral(".csv"),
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

// The touch form on a screen of that size: the entry dialog maximised below
// its title bar, the keypad open for target.
std::unique_ptr<QWidget> touchForm(QSize screen, kordavo::KeypadTarget target, const QString &fieldText)
{
    auto windows = std::make_unique<KordavoWindows>(true);
    kordavo::TEingabeDlg &entry = windows->program->entryDialog();
    // Maximised, it gets the screen below its title bar.
    constexpr int titleBar = 25;
    entry.resize(screen.width(), screen.height() - titleBar);
    entry.FormResize();
    windows->program->keypadModel().openFor(target, fieldText);
    windows->program->touchKeypad().showModel();
    return windows;
}

const kordavo::test::RegisterWindow kordavoWindows{QStringLiteral("Kordavo"),
                                                   [] { return std::make_unique<KordavoWindows>(); }};
const kordavo::test::RegisterWindow kordavoTouchSmall{
    QStringLiteral("Kordavo"),
    [] {
        return touchForm({1280, 800}, kordavo::KeypadTarget::Systolic, QStringLiteral("140"));
    },
    QStringLiteral("touch 1280x800, keypad on a value")};
const kordavo::test::RegisterWindow kordavoTouchLarge{
    QStringLiteral("Kordavo"),
    [] {
        return touchForm({1920, 1080}, kordavo::KeypadTarget::Weight, QStringLiteral("70,5"));
    },
    QStringLiteral("touch 1920x1080, keypad on the weight")};

} // namespace
