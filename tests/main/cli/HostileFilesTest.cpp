// Table files that people, copies and clouds can make of a month: every
// command of kordavo-cli gives its German message or a sound result, and
// none crashes, hangs or writes anything but the outputs it was asked for.
#include "CliFixture.h"
#include "data/MonthTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <functional>
#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The header of a table file for Eva's month with all four slots in use, followed by an empty
// line.
const QByteArray kHeader = "[Personendaten]\r\nBenutzerName=Eva\r\nDatum=M\xE4rz 2024\r\n"
                           "1M=1\r\n2M=1\r\n3M=1\r\n4M=1\r\n\r\n";

// A Morgens line for day `day` of March 2024 at 07:30, the day padded to two digits: reading(3)
// starts "Morgens den 03.03.2024", and reading(99) gives "99.03.2024".
QByteArray reading(int day, const QByteArray &values = "s=132, d=84, p=68, Gewicht=0")
{
    return "Morgens den " + QByteArray::number(day).rightJustified(2, '0') + ".03.2024 Z=07:30 " + values + "\r\n";
}

QByteArray goodDays()
{
    // Three valid readings on days 1 to 3, the second with a decimal-comma weight.
    return reading(1) + reading(2, "s=140, d=90, p=72, Gewicht=70,5") + reading(3);
}

// What a command must end with: its exit code and its message on stderr
// (empty when it is done). "%1" in the message stands for the table's path,
// "%2" for its remarks file's.
struct CliOutcome {
    int exitCode;
    QString message;
};

struct HostileCase {
    // Also shown in the trace and, with every non-alphanumeric character replaced by '_', used as
    // the test's name.
    const char *name;
    // Lays out the hostile file and returns its path.
    std::function<QString(CliEnv &)> make;
    CliOutcome outcome;
    // A file that only permissions keep from being read: the test drops the
    // rights that let root read any file.
    bool withoutReadRights = false;
};

// Eva's March 2024 table in the data folder; its year folder is created so a maker can write or
// create there.
QString tableAt(CliEnv &cli)
{
    const QString path = cli.dataFolder() + QStringLiteral("2024/Eva_03_2024.tab");
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// A maker that writes content as the table file; content is captured by value so the lambda
// outlives its argument.
std::function<QString(CliEnv &)> bytes(const QByteArray &content)
{
    return [content](CliEnv &cli) {
        const QString path = tableAt(cli);
        writeBytes(path, content);
        return path;
    };
}

const CliOutcome kDone{0, {}};
// A month without readings: the chart and the table show it empty, as the
// window does; the page and the means have nothing to show.
const CliOutcome kNoReadings{-1, {}};
// html and mittelwerte end with 1 and their message; grafik and tabelle end with 0 and empty
// stderr.
CliOutcome noReadingsOutcome(const QString &command)
{
    if (command == QLatin1String("html") || command == QLatin1String("mittelwerte"))
        return {1, QStringLiteral("Es wurden noch keine Daten eingegeben!")};
    return {0, {}};
}
const CliOutcome kReadError{1, QStringLiteral("Fehler beim Lesen der Datei: %1")};
// The readings are shown; the remarks are said to be unreadable.
const CliOutcome kRemarksUnreadable{
    0, QStringLiteral("Die Bemerkungen konnten nicht gelesen werden: %2\n"
                      "Die Datei bleibt unverändert, bis sie wieder gelesen werden kann.")};

// Date fields that cannot be a date, one without a year and one with month 13; the refusal quotes
// the line after kDateRefusal.
const char *const kDotYear = "Abends den 05.03... Z=20:40 s=120, d=80, p=70, Gewicht=0";
const char *const kMonth13 = "Abends den 05.13.2024 Z=20:40 s=120, d=80, p=70, Gewicht=0";
const QString kDateRefusal = QStringLiteral("Die Tabelle %1 wird nicht geöffnet: Ihre letzte Messwertzeile hat "
                                            "kein gültiges Datum (Monat 01 bis 12, Jahr mit vier Ziffern):\n");

// The parameter is an index into this list, so its order must be the same on each call.
QList<HostileCase> hostileCases()
{
    // The explicit length keeps the NUL byte; built from the C string alone the array would be
    // empty.
    const QByteArray nul("\0", 1);
    // Ten million digits; the message quotes only the first 60 of them and an ellipsis.
    const QByteArray tenMegabytes(10 * 1024 * 1024, '7');
    return {
        {"NUL bytes",
         bytes(kHeader + goodDays() + nul + nul + "\r\n" + "Abends den 04.03.2024 Z=20:40 s=1" + nul
               + "2, d=80, p=70, Gewicht=0\r\n"),
         {1, QStringLiteral("'1") + QChar(0) + QStringLiteral("2' ist kein gültiger Gleitkommawert.")}},
        {"a 10 MB line", bytes(kHeader + goodDays() + QByteArray(10 * 1024 * 1024, 'x') + "\r\n"), kDone},
        {"a 10 MB value",
         bytes(kHeader + goodDays() + "Abends den 05.03.2024 Z=20:40 s=" + tenMegabytes
               + ", d=80, p=70, Gewicht=0\r\n"),
         {1, u'\'' + QString(60, u'7') + QStringLiteral("…' ist kein gültiger Gleitkommawert.")}},
        {"0x81 and 0x8D",
         bytes("[Personendaten]\r\nBenutzerName=E\x81va\x8D\r\nDatum=M\xE4rz 2024\r\n1M=1\r\n\r\n" + goodDays()
               + "Abends den 06.03.2024 Z=20:\x81\x8D s=120, d=80, p=70, Gewicht=0\r\n"),
         kDone},
        {"day 0", bytes(kHeader + goodDays() + reading(0)), kDone},
        {"day 32", bytes(kHeader + goodDays() + reading(32)), kDone},
        {"day 99", bytes(kHeader + goodDays() + reading(99)), kDone},
        {"negative values", bytes(kHeader + goodDays() + reading(7, "s=-120, d=-80, p=-70, Gewicht=-70,5")), kDone},
        {"12-digit values",
         bytes(kHeader + goodDays() + reading(8, "s=123456789012, d=80, p=70, Gewicht=0")),
         {1, QStringLiteral("'123456789012' ist kein gültiger Ganzzahlwert.")}},
        {"a header without its section", bytes("BenutzerName=Eva\r\nDatum=M\xE4rz 2024\r\n1M=1\r\n\r\n" + goodDays()),
         kDone},
        {"Gewicht= with letters",
         bytes(kHeader + goodDays() + reading(9, "s=120, d=80, p=70, Gewicht=siebzig")),
         {1, QStringLiteral("'siebzig' ist kein gültiger Gleitkommawert.")}},
        // One long line that is no reading line: a month without readings.
        {"CR-only line ends", bytes(QByteArray(kHeader + goodDays()).replace("\r\n", "\r")), kNoReadings},
        {"an empty file", bytes(QByteArray()), kNoReadings},
        // The last reading line names the month's files and folders.
        {"a year of dots",
         bytes(kHeader + goodDays() + kDotYear + "\r\n"),
         {1, kDateRefusal + QString::fromLatin1(kDotYear)}},
        {"month 13",
         bytes(kHeader + goodDays() + kMonth13 + "\r\n"),
         {1, kDateRefusal + QString::fromLatin1(kMonth13)}},
        {"a file that is a folder",
         [](CliEnv &cli) {
             // A folder at the table's path, which the commands must report as a read error.
             const QString path = tableAt(cli);
             QDir().mkpath(path);
             return path;
         },
         kReadError},
        {"a file without read permission",
         [](CliEnv &cli) {
             const QString path = tableAt(cli);
             writeBytes(path, kHeader + goodDays());
             // Only write rights for the owner; for root the case also needs withoutReadRights,
             // since root otherwise reads past permissions.
             QFile::setPermissions(path, QFileDevice::WriteOwner);
             return path;
         },
         kReadError, true},
        {"a remarks file without read permission",
         [](CliEnv &cli) {
             // Writes the table through bytes, then puts a remarks file beside it that cannot be
             // read.
             const QString path = bytes(kHeader + goodDays())(cli);
             writeBytes(RemarksPathFor(path), "Arzt am 12.\r\n");
             QFile::setPermissions(RemarksPathFor(path), QFileDevice::WriteOwner);
             return path;
         },
         kRemarksUnreadable, true},
        {"a remarks file that is a folder",
         [](CliEnv &cli) {
             const QString path = bytes(kHeader + goodDays())(cli);
             QDir().mkpath(RemarksPathFor(path));
             return path;
         },
         kRemarksUnreadable},
    };
}

// Runs kordavo-cli in the test's program folder. Without read rights, root
// runs it through setpriv without the capabilities that pass over file
// permissions.
CliResult runCli(const CliEnv &cli, const QStringList &args, bool withoutReadRights)
{
    // Runs the usual way unless read rights must be dropped and the process runs as root.
    if (!withoutReadRights || ::geteuid() != 0)
        return cli.run(args);
    ToolOptions options;
    options.workingFolder = cli.programFolder();
    options.environment = [&](QProcessEnvironment &e) {
        // Points the configuration at the env's cfg folder, since the program is started through
        // setpriv here instead of cli.run.
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), cli.env.root() + QStringLiteral("/cfg"));
    };
    options.timeoutMs = 120000;
    // setpriv drops dac_override and dac_read_search from the bounding and inheritable sets, then
    // executes the program with the args.
    return runTool(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--bounding-set"), QStringLiteral("-dac_override,-dac_read_search"),
                               QStringLiteral("--inh-caps"), QStringLiteral("-dac_override,-dac_read_search"),
                               QStringLiteral("--"), cliProgram()}
                       + args,
                   options);
}

} // namespace

class CliHostileFiles : public ::testing::TestWithParam<int>
{
};

TEST_P(CliHostileFiles, EveryCommandGivesItsMessageOrASoundResult)
{
    // A copy of the case chosen by the parameter.
    const HostileCase c = hostileCases().at(GetParam());
    // Skipped only when root would need setpriv to drop its rights and setpriv is not found.
    if (c.withoutReadRights && ::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "setpriv (util-linux) is missing";
    {
        for (const char *command : {"grafik", "tabelle", "html", "mittelwerte"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + command);
            // A fresh environment per command, so no command sees another's files or outputs.
            CliEnv cli;
            const QString table = c.make(cli);
            const QString out = cli.env.root() + QStringLiteral("/ausgabe/");
            QDir().mkpath(out);
            QStringList args{QString::fromLatin1(command), table};
            // grafik takes the picture's path as its third argument, tabelle the picture's path
            // after --bild.
            if (args.at(0) == QLatin1String("grafik"))
                args << out + QStringLiteral("chart.png");
            if (args.at(0) == QLatin1String("tabelle"))
                args << QStringLiteral("--bild") << out + QStringLiteral("table.png");
            const QMap<QString, QByteArray> before = filesBelow(cli.env.root());

            const CliResult r = runCli(cli, args, c.withoutReadRights);

            // The -1 marker is resolved here for the command run.
            const CliOutcome outcome = c.outcome.exitCode < 0 ? noReadingsOutcome(args.at(0)) : c.outcome;
            // A negative exit code stands, per the message, for a crash or a hang; the later
            // checks mean nothing then.
            ASSERT_GE(r.exitCode, 0) << "crashed or hung";
            EXPECT_EQ(r.exitCode, outcome.exitCode) << r.err.left(300).toStdString();
            const QString expected = QString(outcome.message)
                                         .replace(QStringLiteral("%1"), table)
                                         .replace(QStringLiteral("%2"), RemarksPathFor(table));
            // An empty expected message means stderr must be empty; otherwise it holds the message
            // and one newline.
            EXPECT_EQ(r.err, expected.isEmpty() ? QString() : expected + u'\n');
            // Nothing but the outputs asked for, and those only when done.
            QMap<QString, QByteArray> after = filesBelow(cli.env.root());
            const QString outRelative = QDir(cli.env.root()).relativeFilePath(out);
            const QString pageRelative = QDir(cli.env.root()).relativeFilePath(cli.browserFolder());
            QStringList written;
            // New files under the output folder, or under the browser folder for html, are moved
            // out of after into written; every other file must equal its state before.
            for (auto it = after.begin(); it != after.end();) {
                const bool output = it.key().startsWith(outRelative)
                                    || (args.at(0) == QLatin1String("html") && it.key().startsWith(pageRelative));
                if (output && !before.contains(it.key())) {
                    written << it.key();
                    it = after.erase(it);
                } else {
                    ++it;
                }
            }
            EXPECT_EQ(after, before);
            // A failing command may leave no output file behind.
            if (r.exitCode != 0) {
                EXPECT_EQ(written, QStringList());
            }
        }
    }
}

// One test per case; the name generator turns "day 0" into "day_0", since gtest test names take
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CliHostileFiles, ::testing::Range(0, int(hostileCases().size())),
                         [](const ::testing::TestParamInfo<int> &param) {
                             QString name = QString::fromLatin1(hostileCases().at(param.param).name);
                             for (QChar &ch : name)
                                 if (!ch.isLetterOrNumber())
                                     ch = u'_';
                             return name.toStdString();
                         });
