/*
 * Builds the settings profiles and month tables that the kordavo-cli tests share, and runs the
 * staged tool for them. A profile's ProgramSetup reaches ProgramBefore through CliEnv's
 * constructor, which turns staged files on first. Month fixtures are TableFile values whose lines
 * come from fixtureLine, which fixes the time of day by slot. CliEnv::run points XDG_CONFIG_HOME
 * at the test's own cfg folder and compares that folder before and after each run. workFiles
 * leaves that folder out, so tests can compare everything else separately.
 */
#include "CliFixture.h"

#include <gtest/gtest.h>

namespace kordavo::test {
namespace {

// The setup is taken by value, so the profile the caller passed keeps its own flag.
ProgramSetup withStagedFiles(ProgramSetup setup)
{
    setup.stagedFiles = true;
    return setup;
}

} // namespace

SettingsProfile standardProfile()
{
    SettingsProfile p{"standard", {}};
    p.setup.values = {{QStringLiteral("FarbkurveGewichtAnzeigen"), 1}};
    return p;
}

SettingsProfile customProfile()
{
    SettingsProfile p{"custom", {}};
    p.setup.dataBase = QStringLiteral("daten/");
    p.setup.values = {{QStringLiteral("GalerieVerzeichnisName"), QStringLiteral("Messwerte")},
                      {QStringLiteral("HtmlVerzeichnisName"), QStringLiteral("Seiten")},
                      {QStringLiteral("SystolischKurvenFarbe"), QStringLiteral("255")},
                      {QStringLiteral("DiastolischKurvenFarbe"), QStringLiteral("16711680")},
                      {QStringLiteral("PulsKurvenFarbe"), QStringLiteral("32768")},
                      {QStringLiteral("GewichtsKurvenFarbe"), QStringLiteral("8421376")},
                      {QStringLiteral("PulsdruckFarbe"), QStringLiteral("8388736")},
                      {QStringLiteral("DatenwerteOberhalbFarbe"), QStringLiteral("16711935")},
                      {QStringLiteral("StiftBreite"), 3},
                      {QStringLiteral("FarbkurveGewichtAnzeigen"), 0},
                      {QStringLiteral("BemerkungenAnzeigen"), 0},
                      {QStringLiteral("LinieBeiNullUnterbrechen"), 0},
                      {QStringLiteral("WerteOberhalbKurveAnzeigen"), 1}};
    return p;
}

MonthFixture::MonthFixture(const char *fixtureName) : name(fixtureName)
{
    // Slots 0 and 3 are marked in use. These are the same two slots whose readings fullMonth gives
    // a weight.
    slotFlags = {true, false, false, true};
}

QString fixtureLine(int slot, int day, int month, int year, int s, int d, int p, const QString &weight)
{
    // Slot 0 gets the morning time "07:30" and every other slot gets "20:40". The int is cast to
    // ReadingSlot without a range check, so callers pass 0 to 3.
    return readingLine({month, year}, static_cast<ReadingSlot>(slot), day, s, d, p, weight,
                       slot == 0 ? QStringLiteral("07:30") : QStringLiteral("20:40"));
}

MonthFixture fullMonth()
{
    MonthFixture m("full");
    // The lambda captures m by reference so that it reads the month and year the constructor set.
    m.lines = test::fullMonth(31, [&m](int day, ReadingSlot s) {
        const int slot = slotIndex(s);
        // A reading is weighed only in slots 0 and 3, and only on days not divisible by 5. For
        // example, day 5 and day 10 get "0".
        const bool weighed = (slot == 0 || slot == 3) && day % 5 != 0;
        // Precedence makes this 70 + (day * 7 % 9), so the kilograms stay between 70 and 78. For
        // day 1 this gives "77,1".
        const QString weight =
            weighed ? QStringLiteral("%1,%2").arg(70 + day * 7 % 9).arg(day % 10) : QStringLiteral("0");
        // For day 1 in slot 0 the values are 118 + 7 % 30 = 125, 72 + 3 % 20 = 75 and 58 + 5 % 25
        // = 63. The ranges are 118..147, 72..91 and 58..82.
        return fixtureLine(slot, day, m.month, m.year, 118 + (day * 7 + slot * 5) % 30, 72 + (day * 3 + slot * 4) % 20,
                           58 + (day * 5 + slot * 3) % 25, weight);
    });
    m.remarks = {QStringLiteral("Neue Tabletten ab dem 10. <morgens> & abends"), QStringLiteral("\tArzttermin am 28.")};
    return m;
}

MonthFixture sparseMonth()
{
    MonthFixture m("sparse");
    m.user = QString::fromUtf8("Jörg");
    m.month = 2;
    m.year = 2023;
    // Day 3 has two readings, and day 12 pairs a normal reading with an all-zero one. Every weight
    // takes the default "0".
    m.lines << fixtureLine(0, 3, 2, 2023, 101, 66, 58) << fixtureLine(3, 3, 2, 2023, 99, 61, 64)
            << fixtureLine(0, 5, 2, 2023, 104, 63, 61) << fixtureLine(0, 12, 2, 2023, 97, 60, 57)
            << fixtureLine(3, 12, 2, 2023, 0, 0, 0);
    return m;
}

MonthFixture singleReading()
{
    MonthFixture m("single");
    m.month = 6;
    m.lines << fixtureLine(0, 10, 6, 2024, 128, 82, 66, QStringLiteral("68,5"));
    return m;
}

MonthFixture fullMonthWith(const QString &line)
{
    MonthFixture m = fullMonth();
    m.remarks.clear();
    // The extra line goes at index 5, among the first days' lines. QList::insert needs at least
    // five lines to be there already.
    m.lines.insert(5, line);
    return m;
}

MonthFixture weightsInNoBand()
{
    // Starting from singleReading keeps its month 6 and its name. Only the two lines are replaced.
    MonthFixture m = singleReading();
    m.lines = {fixtureLine(0, 10, 6, 2024, 128, 82, 66, QStringLiteral("50,0")),
               fixtureLine(3, 11, 6, 2024, 120, 80, 60, QStringLiteral("81,0"))};
    return m;
}

CliEnv::CliEnv(const SettingsProfile &profile) : m_program(env, withStagedFiles(profile.setup)) {}

void CliEnv::writeMonthAt(const QString &path, const MonthFixture &month)
{
    // Only the TableFile part is copied. Clearing the remarks means that only the table file is
    // written at the given path.
    TableFile table = month;
    table.remarks.clear();
    ASSERT_TRUE(writeTableFile(path, table)) << path.toStdString();
}

CliResult CliEnv::run(const QStringList &args, const std::function<void(QProcessEnvironment &)> &adjust) const
{
    const QString settingsFolder = env.root() + QStringLiteral("/cfg");
    // This snapshot is compared after the run, so any file the tool creates, changes or removes
    // below cfg fails the test.
    const QMap<QString, QByteArray> settingsBefore = filesBelow(settingsFolder);

    ToolOptions options;
    options.workingFolder = env.programFolder();
    options.environment = [&](QProcessEnvironment &e) {
        // XDG_CONFIG_HOME is set before `adjust` runs, so `adjust` can still override or remove
        // it.
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder);
        if (adjust)
            adjust(e);
    };
    const CliResult r = runTool(cliProgram(), args, options);
    // EXPECT rather than ASSERT, so the result still reaches the caller when the settings check
    // fails.
    EXPECT_EQ(filesBelow(settingsFolder), settingsBefore) << "the settings changed: " << args.join(u' ').toStdString();
    return r;
}

QString cliProgram()
{
    return stagedProgram(QStringLiteral("kordavo-cli"));
}

QMap<QString, QByteArray> workFiles(const CliEnv &cli)
{
    QMap<QString, QByteArray> files = filesBelow(cli.env.root());
    // Keys are paths relative to the root. Anything under "cfg/" is dropped because run already
    // checks that folder itself.
    files.removeIf([](const auto &it) { return it.key().startsWith(QStringLiteral("cfg/")); });
    return files;
}

} // namespace kordavo::test
