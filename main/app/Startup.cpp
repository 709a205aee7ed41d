#include "Startup.h"

#include "AppState.h"
#include "Convert.h"
#include "Dialogs.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo {

QString WithSeparator(const QString &text)
{
    if (text.endsWith(u'/') || text.endsWith(QDir::separator()))
        return text;
    return text + QDir::separator();
}

QString CurrentProgramFolder()
{
    return WithSeparator(QDir::currentPath());
}

QList<SettingDefault> FirstRunDefaults(const QString &programFolder)
{
    auto s = [](const char *name, const QString &value) {
        return SettingDefault{QString::fromUtf8(name), false, value};
    };
    auto i = [](const char *name, const char *value) {
        return SettingDefault{QString::fromUtf8(name), true, QString::fromUtf8(value)};
    };
    return {
        i("StiftBreite", "2"),
        s("InstallOrt", programFolder),
        s("DatenSpeicherOrt", programFolder),
        s("BenutzerName", QString()),
        s("TabellenDateiName", QString()),
        s("Header", QStringLiteral("Header.bmp")),
        s("Grafik", QStringLiteral("Vorlage.bmp")),
        s("GewichtGrafik", QStringLiteral("GewichtVorlage.bmp")),
        s("UhrzeitMorgens", QStringLiteral("07:30")),
        s("UhrzeitMessung2", QStringLiteral("13:00")),
        s("UhrzeitMessung3", QStringLiteral("15:30")),
        s("UhrzeitAbends", QStringLiteral("20:40")),
        s("GalerieVerzeichnisName", QStringLiteral("Kordavo-Daten-Galerie")),
        s("HtmlVerzeichnisName", QStringLiteral("Kordavo-Daten im Browser")),
        s("CloudGalerieVerzeichnisName", QStringLiteral("Cloud-Kordavo-Daten-Galerie")),
        s("SystolischKurvenFarbe", QStringLiteral("16711680")),
        s("DiastolischKurvenFarbe", QStringLiteral("32768")),
        s("PulsKurvenFarbe", QStringLiteral("8388863")),
        s("GewichtsKurvenFarbe", QStringLiteral("16512")),
        s("PulsdruckFarbe", QStringLiteral("33023")),
        s("DatenwerteOberhalbFarbe", QStringLiteral("128")),
        s("Gewicht=", QString()),
        s("Grafikformat", QStringLiteral("DINA4")),
        s("Browser", QStringLiteral("standard")),
        i("FarbkurveGewichtAnzeigen", "0"),
        i("BemerkungenAnzeigen", "1"),
        i("LinieBeiNullUnterbrechen", "1"),
        i("WerteOberhalbKurveAnzeigen", "0"),
    };
}

void Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(const QString &programFolder)
{
    SettingsStore::createKey();
    for (const SettingDefault &d : FirstRunDefaults(programFolder)) {
        if (d.isInteger)
            SettingsStore::Schreib_Integer_in_Registry(d.name, d.value);
        else
            SettingsStore::Schreib_String_in_Registry(d.name, d.value);
    }
}

void StartupDecision(const QString &programFolder)
{
    const QString installOrt = SettingsStore::Lies_String_aus_Registry(QStringLiteral("InstallOrt"));
    if (installOrt.isEmpty()) {
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(programFolder);
    } else {
        SettingsStore::Lies_String_aus_Registry(QStringLiteral("DatenSpeicherOrt"));
        if (!programFolder.toLower().contains(installOrt.toLower())) {
            const QString q = QStringLiteral("Sie haben für das Programm \"Kordavo\" bereits in einem "
                                             "anderen Ordner Daten angelegt:\n\r\"")
                              + installOrt
                              + QStringLiteral("\"\n\rMöchten Sie diesen Speicherort für Ihre "
                                               "Kordavodaten beibehalten?");
            if (MessageDlg(q, MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::No)
                Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(programFolder);
        }
    }
    if (SettingsStore::Lies_String_aus_Registry(QStringLiteral("Browser")).isEmpty())
        SettingsStore::Schreib_String_in_Registry(QStringLiteral("Browser"), QStringLiteral("standard"));
}

void ReadOnlyStartupDecision(const QString &programFolder)
{
    QMap<QString, QVariant> firstRun;
    for (const SettingDefault &d : FirstRunDefaults(programFolder))
        firstRun.insert(d.name, d.isInteger ? QVariant(StrToInt(d.value)) : QVariant(d.value));
    SettingsStore::useReadOnly(firstRun);
}

namespace {

void readColour(const char *name, BgrColor &target)
{
    const QString v = SettingsStore::Lies_String_aus_Registry(QString::fromUtf8(name));
    int n = 0;
    // A colour edited by hand into something that is not a number keeps
    // the built-in colour.
    if (!v.isEmpty() && TryStrToInt(v, n))
        target = static_cast<BgrColor>(n);
}

} // namespace

void ReadFoldersAndColours(AppState &state)
{
    ProgramSettings s = state.settings();
    s.dataBase = SettingsStore::Lies_String_aus_Registry(QStringLiteral("DatenSpeicherOrt"));
    const QString gallery =
        SettingsStore::Lies_String_aus_Registry(QStringLiteral("GalerieVerzeichnisName"));
    s.dataFolderName = gallery.isEmpty() ? WithSeparator(QStringLiteral("Kordavo-Daten-Galerie"))
                                         : WithSeparator(gallery);
    s.dataFolder = s.dataBase + s.dataFolderName;
    const QString html = SettingsStore::Lies_String_aus_Registry(QStringLiteral("HtmlVerzeichnisName"));
    s.browserFolderName = html.isEmpty() ? WithSeparator(QStringLiteral("Kordavo-Daten im Browser"))
                                         : WithSeparator(html);
    s.browserFolder = s.dataBase + s.browserFolderName;

    auto picture = [&](const char *name, QString &target) {
        const QString v = SettingsStore::Lies_String_aus_Registry(QString::fromUtf8(name));
        if (!v.isEmpty())
            target = s.programFolder + v;
    };
    picture("Header", s.legendPicturePath);
    picture("Grafik", s.chartTemplatePath);
    picture("GewichtGrafik", s.weightTemplatePath);

    readColour("SystolischKurvenFarbe", s.colors.systolic);
    readColour("DiastolischKurvenFarbe", s.colors.diastolic);
    readColour("PulsKurvenFarbe", s.colors.pulse);
    readColour("GewichtsKurvenFarbe", s.colors.weight);
    readColour("PulsdruckFarbe", s.colors.pulsePressure);
    s.grafikformat = SettingsStore::Lies_String_aus_Registry(QStringLiteral("Grafikformat"));
    s.lineBreakAtZero = SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("LinieBeiNullUnterbrechen"))
                            .startsWith(u'1');
    state.setSettings(s);
}

DisplaySettings ReadDisplaySettings(AppState &state)
{
    ProgramSettings s = state.settings();
    const QString above = SettingsStore::Lies_String_aus_Registry(QStringLiteral("DatenwerteOberhalbFarbe"));
    int aboveColour = 0;
    s.valuesAboveColor =
        (!above.isEmpty() && TryStrToInt(above, aboveColour)) ? static_cast<BgrColor>(aboveColour) : 0;
    const QString pen = SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite"));
    s.penWidth = pen.isEmpty() ? QStringLiteral("2") : pen;
    state.setSettings(s);

    const QString weight = SettingsStore::Lies_String_aus_Registry(QStringLiteral("Gewicht"));
    long double w = 0;
    if (!weight.isEmpty() && TryStrToFloat(weight, w))
        state.setLastWeight(w);

    DisplaySettings d;
    d.weightChart = SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("FarbkurveGewichtAnzeigen"))
                        .startsWith(u'1');
    d.remarks = SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("BemerkungenAnzeigen")).startsWith(u'1');
    return d;
}

namespace {

Outcome ensureFolder(const QString &folder, const QString &nameForMessage)
{
    Outcome outcome;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        outcome.fail(QStringLiteral("Ordner \"") + nameForMessage
                         + QStringLiteral("\" konnte nicht erstellt werden! "),
                     MsgType::Plain);
    if (QDir(folder).exists())
        return outcome;
    return outcome.fail(QStringLiteral("Ordner: ") + folder + QStringLiteral("\" existiert nicht! ")
                            + QStringLiteral(" Das Programm wird beendet."),
                        MsgType::Information);
}

} // namespace

Outcome EnsureProgramFolders(const AppState &state)
{
    const ProgramSettings &s = state.settings();
    Outcome outcome = ensureFolder(s.dataFolder, s.dataFolderName);
    if (outcome)
        outcome.add(ensureFolder(s.browserFolder, s.browserFolderName));
    return outcome;
}

QString YearFromTitle(const QString &titleText)
{
    QString t = titleText;
    if (t.startsWith(QStringLiteral("Kordavomesswerte")))
        t = t.mid(16);
    t = t.trimmed();
    QString year;
    for (const char *start : {"199", "200", "201", "202", "203"}) {
        const qsizetype at = t.indexOf(QString::fromLatin1(start));
        if (at >= 0)
            year = t.mid(at, 4);
    }
    return year;
}

QString TableShownLast(const QString &dataBase)
{
    const QString stored = SettingsStore::Lies_String_aus_Registry(QStringLiteral("TabellenDateiName"));
    if (stored.isEmpty())
        return {};
    if (!stored.contains(dataBase)) {
        const QString relative = dataBase + stored;
        return QFileInfo::exists(relative) ? relative : stored;
    }
    return stored;
}

} // namespace kordavo
