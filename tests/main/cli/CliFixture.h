#pragma once
// Program folders, settings and month tables for the kordavo-cli tests, and
// a runner for the staged program that checks that it left the settings
// alone.
#include "support/ProgramBefore.h"
#include "support/QtPrinters.h"
#include "support/ReadingLines.h"
#include "support/TestEnv.h"
#include "support/Tools.h"

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace kordavo::test {

// The settings a program folder is set up with.
struct SettingsProfile {
    const char *name;
    ProgramSetup setup;
};
// Defaults as a first start writes them, with the weight chart shown.
SettingsProfile standardProfile();
// Other colours, a wider pen, no weight chart, values above the curves,
// lines not broken at zero, other folder names and a data base outside the
// program folder.
SettingsProfile customProfile();

// One month table as the entry dialog writes it (slots M1 and M4 in use),
// and its remarks.
struct MonthFixture : TableFile {
    explicit MonthFixture(const char *fixtureName);
    const char *name;
};
// Four readings on every day of March 2024, weights within one band.
MonthFixture fullMonth();
// A few days of February 2023 with low values, a zero reading and no weight.
MonthFixture sparseMonth();
// One reading only.
MonthFixture singleReading();
// The full month with one more line, and without remarks.
MonthFixture fullMonthWith(const QString &line);
// Two readings whose weights (50 and 81 kg) fit no band of the weight chart.
MonthFixture weightsInNoBand();

// A reading of the fixtures: mornings at 07:30, the other slots at 20:40.
QString fixtureLine(int slot, int day, int month, int year, int s, int d, int p,
                    const QString &weight = QStringLiteral("0"));

using CliResult = ToolRun;

// A test's program folder with its settings store, the staged pictures and
// chart library, and month tables in its data folder.
class CliEnv
{
public:
    explicit CliEnv(const SettingsProfile &profile = standardProfile());

    TestEnv env;
    QString programFolder() const { return env.programFolder(); }
    QString dataBase() const { return m_program.dataBase(); }
    QString dataFolder() const { return m_program.dataFolder(); }
    QString browserFolder() const { return m_program.browserFolder(); }

    // Writes the month at its canonical place in the data folder (with its
    // remarks file) and returns the table's path.
    QString writeMonth(const MonthFixture &month) const { return m_program.writeTable(month); }
    // The month's table at any path.
    static void writeMonthAt(const QString &path, const MonthFixture &month);

    // Runs the staged kordavo-cli in the program folder with this test's
    // settings store. Fails the test when the settings file or the folder
    // that holds it changed. `adjust` may change the program's environment.
    CliResult run(const QStringList &args, const std::function<void(QProcessEnvironment &)> &adjust = {}) const;

private:
    ProgramBefore m_program;
};

// The staged program.
QString cliProgram();

// Everything below the test's folder except the settings, which the runner
// checks itself.
QMap<QString, QByteArray> workFiles(const CliEnv &cli);

} // namespace kordavo::test
