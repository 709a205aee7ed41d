// kordavo-cli's command table against what the tool does: every command
// is in the help as the table describes it, and every name runs its own
// command.
#include "CliFixture.h"
#include "cli/CliCommands.h"
#include "cli/CommandTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

QSet<QString> tableNames()
{
    QSet<QString> names;
    for (const cli::Command &command : cli::commandTable())
        names.insert(command.name);
    return names;
}

TEST(CliCommandTable, EveryCommandIsInTheHelp)
{
    CliEnv cli;
    const CliResult r = cli.run({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    const QString help = r.outText();
    EXPECT_EQ(help, cli::helpText());
    for (const cli::Command &command : cli::commandTable()) {
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_TRUE(help.contains(QStringLiteral("\n  kordavo-cli ") + command.name + u' '));
        EXPECT_TRUE(help.contains(cli::commandHelp(command)));
        EXPECT_FALSE(command.help.isEmpty());
    }
    // No usage line for a command the table does not have (and one for
    // --help).
    const qsizetype usageLines = help.count(QRegularExpression(QStringLiteral("\n  kordavo-cli ")));
    EXPECT_EQ(usageLines, cli::commandTable().size() + 1);
}

TEST(CliCommandTable, NamesAreUniqueAndNoOption)
{
    EXPECT_EQ(tableNames().size(), cli::commandTable().size());
    for (const cli::Command &command : cli::commandTable()) {
        EXPECT_FALSE(command.name.startsWith(u'-')) << command.name.toStdString();
        EXPECT_NE(command.run, nullptr) << command.name.toStdString();
    }
}

struct DispatchCase {
    const char *name;
    // "T" stands for the month's table, "O" for an output file, "C" for a
    // CSV file with one reading.
    QStringList args;
    // What only this command leaves: its standard output (a pattern), and
    // the first bytes of the file it writes.
    QString out;
    QByteArray fileStart;
};

TEST(CliCommandTable, EveryNameRunsItsOwnCommand)
{
    const QList<DispatchCase> cases = {
        {"grafik", {"T", "O"}, QStringLiteral("^$"), "\x89PNG"},
        {"tabelle", {"T"}, QStringLiteral("^ *DATUM\\s+MORGENS"), {}},
        {"html", {"T"}, QStringLiteral("^/.*\\.html?\n$"), {}},
        {"mittelwerte", {"T"}, QStringLiteral("^Systole: .*\nTag 31: "), {}},
        {"bild", {"T", "O"}, QStringLiteral("^$"), "\xFF\xD8\xFF"},
        {"pdf", {"T", "O"}, QStringLiteral("^$"), "%PDF-"},
        {"csv-export",
         {"O"},
         QStringLiteral("^124 Messwerte aus 1 Monatstabellen in "),
         "\xEF\xBB\xBF"
         "Datum;"},
        {"csv-import", {"C", "--probelauf"}, QStringLiteral("^Datei: .*\nProbelauf: "), {}},
    };
    QSet<QString> covered;
    for (const DispatchCase &c : cases)
        covered.insert(QString::fromUtf8(c.name));
    EXPECT_EQ(covered, tableNames()) << "every command of the table needs a case";

    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString csv = cli.env.root() + QStringLiteral("/eine.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Datum;Uhrzeit;Systolisch;Diastolisch;Puls\r\n01.04.2024;08:00;120;80;60\r\n");
    file.close();
    for (const DispatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = cli.env.root() + QStringLiteral("/ausgabe-") + QString::fromUtf8(c.name);
        QStringList args = {QString::fromUtf8(c.name)};
        for (const QString &arg : c.args)
            args << (arg == QStringLiteral("T")   ? table
                     : arg == QStringLiteral("O") ? out
                     : arg == QStringLiteral("C") ? csv
                                                  : arg);
        const CliResult r = cli.run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(
            QRegularExpression(c.out, QRegularExpression::DotMatchesEverythingOption).match(r.outText()).hasMatch())
            << r.outText().left(200).toStdString();
        if (!c.fileStart.isEmpty())
            EXPECT_TRUE(readBytes(out).startsWith(c.fileStart));
        else
            EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
