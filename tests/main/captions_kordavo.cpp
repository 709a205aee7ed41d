// Kordavo's windows for the caption test: the program makes its main window
// with all of its dialogs, as it starts; the "Info" box, made only when it
// is asked for, is made next to them.
#include "CaptionFit.h"
#include "KordavoProgram.h"
#include "ScriptedDialogs.h"
#include "Startup.h"
#include "TAboutBox.h"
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
