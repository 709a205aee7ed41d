#pragma once
// Kordavo's windows started as a user starts the program (a window test
// links kordavo_program and Qt6::Test).
#include "program/KordavoProgram.h"
#include "entry/windows/TNameEingDlg.h"
#include "windows/TmainForm.h"
#include "support/WidgetHelpers.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kordavo::test {

// Shows the main window and waits until its deferred start-up has run.
// Without a stored user name the start-up asks for one; the name dialog is
// closed then, and the program goes on without a name. True when the name
// was asked.
inline bool startProgram(KordavoProgram &program, int timeoutMs = 5000)
{
    TmainForm &form = program.mainForm();
    bool nameAsked = false;
    QPointer<QObject> watch = whenShown(&program.nameDialog(), [&] {
        nameAsked = true;
        program.nameDialog().reject();
    });
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.deferredStartupDone(); }, timeoutMs))
        << "the start-up did not finish";
    delete watch; // the name may be asked again later, by the test
    return nameAsked;
}

} // namespace kordavo::test
