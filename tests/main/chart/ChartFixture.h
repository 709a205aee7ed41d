#pragma once
// Month tables and a program state for the chart tests.
#include "AppState.h"
#include "MonthTable.h"
#include "Reading.h"
#include "SettingsStore.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kordavo::test {

// A reading line as the table file holds it (one blank after "den").
inline QString reading(ReadingSlot slot, int day, int s, int d, int p, const QString &weight = "0",
                       const QString &month = "03", const QString &year = "2024")
{
    const QString newLine = FormatNewReadingLine(
        slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), month, year,
        QStringLiteral("07:30"), QString::number(s), QString::number(d), QString::number(p), weight);
    return JoinDisplay(SplitForDisplay(newLine));
}

inline void writeTable(const QString &path, const QStringList &lines, const QString &user = "Eva",
                       const QString &datum = QString::fromUtf8("März 2024"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const qsizetype blank = datum.indexOf(u' ');
    ASSERT_TRUE(WriteMonthTable(path, user, datum.left(blank), datum.mid(blank + 1),
                                {true, false, false, true}, lines));
}

// The state of a program whose data folder lies in the test's folder, with
// the settings key in place (so writes to it are kept).
inline void prepareState(AppState &state, const TestEnv &env)
{
    SettingsStore::createKey();
    state.changeSettings([&](ProgramSettings &ps) {
        ps.programFolder = env.programFolder();
        ps.dataBase = env.programFolder();
        ps.dataFolderName = QStringLiteral("Kordavo-Daten-Galerie/");
        ps.dataFolder = ps.dataBase + ps.dataFolderName;
        ps.penWidth = QStringLiteral("2");
    });
    QDir().mkpath(state.settings().dataFolder);
}

inline QString canonical(const AppState &state, const QString &month = "03",
                         const QString &year = "2024", const QString &user = "Eva")
{
    return MonthTablePath(state.settings().dataFolder, user, month, year);
}

} // namespace kordavo::test
