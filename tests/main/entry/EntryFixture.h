#pragma once
#include "AppState.h"
#include "Clock.h"
#include "EntryModel.h"
#include "MonthTable.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kordavo::test {

// A program that ran before from the test's program folder, with its
// settings, data folder and the user Eva.
struct EntryEnv {
    TestEnv env;
    ScriptedDialogs dialogs;

    EntryEnv()
    {
        StartupDecision(env.programFolder());
        SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), QStringLiteral("Eva"));
    }
    ~EntryEnv() { Clock::reset(); }

    void fill(AppState &state) const
    {
        state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = env.programFolder(); });
        ReadFoldersAndColours(state);
        EnsureProgramFolders(state);
        state.setUserName(QStringLiteral("Eva"));
    }
    QString dataFolder() const { return env.programFolder() + QStringLiteral("Kordavo-Daten-Galerie/"); }
    QString table(const QString &user, const QString &month, const QString &year) const
    {
        return MonthTablePath(dataFolder(), user, month, year);
    }
    // A table as the writer leaves it (one blank after "den").
    QString writeTable(const QString &user, const QString &month, const QString &year,
                       const SlotFlags &flags, const QStringList &lines) const
    {
        const QString path = table(user, month, year);
        QDir().mkpath(dataFolder() + year);
        QStringList display;
        for (const QString &l : lines)
            display << SplitForDisplay(l);
        EXPECT_TRUE(WriteMonthTable(path, user, GibMonatLang(month.toInt()), year, flags, display));
        return path;
    }
};

inline void fixToday(int year, int month, int day)
{
    Clock::setFixed(QDateTime(QDate(year, month, day), QTime(9, 0)));
}

// The bytes a table holds after the dialog saved these lines.
inline QByteArray expectedTable(const QString &user, const QString &monthName, const QString &year,
                                const SlotFlags &flags, const QStringList &rawLines)
{
    return MonthTableBytes(user, monthName, year, flags, rawLines);
}

} // namespace kordavo::test
