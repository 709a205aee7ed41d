#pragma once
#include "app/AppState.h"
#include "entry/EntryModel.h"
#include "data/MonthTable.h"
#include "support/ProgramBefore.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "common/Settings.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

namespace kordavo::test {

// A program that ran before from the test's program folder, with its
// settings, data folder and the user Eva.
struct EntryEnv {
    TestEnv env;
    ScriptedDialogs dialogs;
    ProgramBefore program{env};

    void fill(AppState &state) const { program.fill(state); }
    QString dataFolder() const { return program.dataFolder(); }
    QString table(const QString &user, const QString &month, const QString &year) const
    {
        return program.tablePath(user, month.toInt(), year.toInt());
    }
    // A table as the writer leaves it (one blank after "den").
    QString writeTable(const QString &user, const QString &month, const QString &year, const SlotFlags &flags,
                       const QStringList &lines) const
    {
        TableFile t;
        t.user = user;
        t.month = month.toInt();
        t.year = year.toInt();
        t.slotFlags = flags;
        t.lines = displayLines(lines);
        return program.writeTable(t);
    }
};

// The bytes a table holds after the dialog saved these lines.
inline QByteArray expectedTable(const QString &user, const QString &monthName, const QString &year,
                                const SlotFlags &flags, const QStringList &rawLines)
{
    return MonthTableBytes(user, monthName, year, flags, rawLines);
}

} // namespace kordavo::test
