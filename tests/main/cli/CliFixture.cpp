#include "CliFixture.h"

#include "MonthTable.h"
#include "Reading.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace kordavo::test {
namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void copyStaged(const QString &relative, const QString &targetFolder)
{
    const QString source = stageDir() + u'/' + relative;
    ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();
    const QString target = targetFolder + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
}

} // namespace

SettingsProfile standardProfile()
{
    return {"standard",
            {},
            {{QStringLiteral("FarbkurveGewichtAnzeigen"), 1}, {QStringLiteral("BenutzerName"), QStringLiteral("Eva")}}};
}

SettingsProfile customProfile()
{
    return {"custom",
            QStringLiteral("daten/"),
            {{QStringLiteral("BenutzerName"), QStringLiteral("Eva")},
             {QStringLiteral("GalerieVerzeichnisName"), QStringLiteral("Messwerte")},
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
             {QStringLiteral("WerteOberhalbKurveAnzeigen"), 1}}};
}

QString readingLine(int slot, int day, int month, int year, int s, int d, int p, const QString &weight)
{
    const QString newLine = FormatNewReadingLine(
        slotPrefix(static_cast<ReadingSlot>(slot)), twoDigits(day), twoDigits(month),
        QString::number(year), slot == 0 ? QStringLiteral("07:30") : QStringLiteral("20:40"),
        QString::number(s), QString::number(d), QString::number(p), weight);
    return JoinDisplay(SplitForDisplay(newLine));
}

MonthFixture fullMonth()
{
    MonthFixture m{"full", QStringLiteral("Eva"), 3, 2024, {}, {}};
    for (int day = 1; day <= 31; ++day) {
        for (int slot = 0; slot < 4; ++slot) {
            const bool weighed = (slot == 0 || slot == 3) && day % 5 != 0;
            const QString weight = weighed ? QStringLiteral("%1,%2").arg(70 + day * 7 % 9).arg(day % 10)
                                           : QStringLiteral("0");
            m.lines << readingLine(slot, day, m.month, m.year, 118 + (day * 7 + slot * 5) % 30,
                                   72 + (day * 3 + slot * 4) % 20, 58 + (day * 5 + slot * 3) % 25,
                                   weight);
        }
    }
    m.remarks = {QStringLiteral("Neue Tabletten ab dem 10. <morgens> & abends"),
                 QStringLiteral("\tArzttermin am 28.")};
    return m;
}

MonthFixture sparseMonth()
{
    MonthFixture m{"sparse", QString::fromUtf8("Jörg"), 2, 2023, {}, {}};
    m.lines << readingLine(0, 3, 2, 2023, 101, 66, 58) << readingLine(3, 3, 2, 2023, 99, 61, 64)
            << readingLine(0, 5, 2, 2023, 104, 63, 61) << readingLine(0, 12, 2, 2023, 97, 60, 57)
            << readingLine(3, 12, 2, 2023, 0, 0, 0);
    return m;
}

MonthFixture singleReading()
{
    MonthFixture m{"single", QStringLiteral("Eva"), 6, 2024, {}, {}};
    m.lines << readingLine(0, 10, 6, 2024, 128, 82, 66, QStringLiteral("68,5"));
    return m;
}

MonthFixture fullMonthWith(const QString &line)
{
    MonthFixture m = fullMonth();
    m.remarks.clear();
    m.lines.insert(5, line);
    return m;
}

MonthFixture weightsInNoBand()
{
    MonthFixture m = singleReading();
    m.lines = {readingLine(0, 10, 6, 2024, 128, 82, 66, QStringLiteral("50,0")),
               readingLine(3, 11, 6, 2024, 120, 80, 60, QStringLiteral("81,0"))};
    return m;
}

CliEnv::CliEnv(const SettingsProfile &profile)
{
    const QString prog = env.programFolder();
    m_dataBase = profile.dataBase.isEmpty() ? prog : env.root() + u'/' + profile.dataBase;
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(prog);
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("DatenSpeicherOrt"), m_dataBase);
    for (auto it = profile.values.cbegin(); it != profile.values.cend(); ++it) {
        if (it.value().typeId() == QMetaType::Int)
            SettingsStore::Schreib_Integer_in_Registry(it.key(), QString::number(it.value().toInt()));
        else
            SettingsStore::Schreib_String_in_Registry(it.key(), it.value().toString());
    }
    const QString gallery = SettingsStore::Lies_String_aus_Registry(QStringLiteral("GalerieVerzeichnisName"));
    const QString pages = SettingsStore::Lies_String_aus_Registry(QStringLiteral("HtmlVerzeichnisName"));
    m_dataFolder = m_dataBase + gallery + u'/';
    m_browserFolder = m_dataBase + pages + u'/';
    QDir().mkpath(m_dataFolder);
    QDir().mkpath(m_browserFolder);
    for (const char *picture : {"Vorlage.bmp", "GewichtVorlage.bmp", "Header.bmp"})
        copyStaged(QString::fromLatin1(picture), prog);
    copyStaged(QStringLiteral("scripts/Chart.min.js"), m_dataBase);
}

void CliEnv::writeMonthAt(const QString &path, const MonthFixture &month)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteMonthTable(path, month.user, GibMonatLang(month.month), QString::number(month.year),
                                {true, false, false, true}, month.lines));
}

QString CliEnv::writeMonth(const MonthFixture &month)
{
    const QString path = MonthTablePath(m_dataFolder, month.user, twoDigits(month.month),
                                        QString::number(month.year));
    writeMonthAt(path, month);
    if (!month.remarks.isEmpty()) {
        EXPECT_TRUE(writeTextLines(RemarksPathFor(path), month.remarks));
    }
    return path;
}

CliResult CliEnv::run(const QStringList &args,
                      const std::function<void(QProcessEnvironment &)> &adjust) const
{
    const QString settingsFolder = env.root() + QStringLiteral("/cfg");
    const QMap<QString, QByteArray> settingsBefore = filesBelow(settingsFolder);

    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder);
    if (adjust)
        adjust(e);
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(env.programFolder());
    p.start(cliProgram(), args);
    CliResult r;
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "kordavo-cli did not finish: " << args.join(u' ').toStdString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());

    EXPECT_EQ(filesBelow(settingsFolder), settingsBefore)
        << "the settings changed: " << args.join(u' ').toStdString();
    return r;
}

QString cliProgram()
{
    return stageDir() + QStringLiteral("/kordavo-cli");
}

QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

} // namespace kordavo::test
