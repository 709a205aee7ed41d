// Kordavo's windows for the caption test: the main window makes all of its
// dialogs, the table window is made next to it, as the program does.
#include "AppState.h"
#include "CaptionFit.h"
#include "MonthChart.h"
#include "ScriptedDialogs.h"
#include "Startup.h"
#include "TestEnv.h"
#include "TmainForm.h"
#include "table/TTabellenDlg.h"

namespace {

// The program with the settings of a run before, so no window is missing.
class KordavoWindows : public QWidget
{
public:
    KordavoWindows()
    {
        kordavo::StartupDecision(m_env.programFolder());
        form = std::make_unique<kordavo::TmainForm>(m_state);
        form->TabellenDlg = new kordavo::TTabellenDlg(m_state, form.get(), form.get());
    }
    // The windows go before the state they show.
    ~KordavoWindows() override { form.reset(); }

private:
    kordavo::test::TestEnv m_env;
    kordavo::test::ScriptedDialogs m_dialogs;
    kordavo::AppState m_state;

public:
    std::unique_ptr<kordavo::TmainForm> form;
};

const kordavo::test::RegisterWindow kordavoWindows{
    QStringLiteral("Kordavo"), [] { return std::make_unique<KordavoWindows>(); }};

} // namespace
