/*
 * Start-up steps that run before the first month is shown, each reading from or writing to the
 * settings store. StartupDecision runs first: it writes the first-run defaults or keeps the stored
 * install place. ReadFoldersAndColours and ReadDisplaySettings then copy the stored folders,
 * pictures, colours and switches into the AppState; each works on a copy of the program settings
 * and hands it back whole. EnsureProgramFolders needs the folders read before it, and
 * TakeYearFolderFromTitle needs a title text already in the state.
 */
#include "app/Startup.h"

#include "app/AppState.h"
#include "common/Convert.h"
#include "common/Dialogs.h"
#include "common/Settings.h"
#include "data/MonthTable.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo {

// Both '/' and the native separator count as an ending, so "/home/a" becomes "/home/a/" and
// "/home/a/" is returned unchanged.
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

void Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(Settings &settings, const QString &programFolder)
{
    settings.createKey();
    // Each default is written with the setter of its declared type, so integer keys are stored as
    // integers and all others as strings.
    for (const SettingDefault &d : FirstRunDefaults(programFolder)) {
        if (d.key.type == SettingType::Integer)
            settings.set(IntegerSetting(d.key.name), d.value);
        else
            settings.set(StringSetting(d.key.name), d.value);
    }
}

void StartupDecision(Settings &settings, const QString &programFolder)
{
    const QString installOrt = settings.text(setting::InstallOrt);
    // An empty "InstallOrt" is taken as a store that was never set up.
    if (installOrt.isEmpty()) {
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(settings, programFolder);
    } else {
        // The test is case-insensitive and checks containment, so a stored "c:/kordavo/" matches a
        // program folder "C:/Kordavo/bin/". Only a folder that does not contain the stored place
        // leads to the question.
        if (!programFolder.toLower().contains(installOrt.toLower())) {
            const QString q = QStringLiteral("Sie haben für das Programm \"Kordavo\" bereits in einem "
                                             "anderen Ordner Daten angelegt:\n\r\"")
                              + installOrt
                              + QStringLiteral("\"\n\rMöchten Sie diesen Speicherort für Ihre "
                                               "Kordavodaten beibehalten?");
            // Yes keeps every stored setting; No rewrites all defaults for the new program folder.
            if (MessageDlg(q, MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::No)
                Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(settings, programFolder);
        }
    }
    // This runs on every start, including after a reset.
    if (settings.text(setting::Browser).isEmpty())
        settings.set(setting::Browser, QStringLiteral("standard"));
}

namespace {

void readColour(const Settings &settings, StringSetting key, BgrColor &target)
{
    const QString v = settings.text(key);
    int n = 0;
    // A colour edited by hand into something that is not a number keeps
    // the built-in colour.
    if (!v.isEmpty() && TryStrToInt(v, n))
        target = static_cast<BgrColor>(n);
}

} // namespace

void ReadFoldersAndColours(const Settings &settings, AppState &state)
{
    // The state's current settings are the base, so any field without a stored value keeps what
    // the state already holds.
    ProgramSettings s = state.settings();
    s.dataBase = settings.text(setting::DatenSpeicherOrt);
    const QString gallery = settings.text(setting::GalerieVerzeichnisName);
    s.dataFolderName =
        gallery.isEmpty() ? WithSeparator(QStringLiteral("Kordavo-Daten-Galerie")) : WithSeparator(gallery);
    // Both folders are the data base followed by a folder name that always ends in a separator,
    // e.g. "/data/" + "Kordavo-Daten-Galerie/".
    s.dataFolder = s.dataBase + s.dataFolderName;
    const QString html = settings.text(setting::HtmlVerzeichnisName);
    s.browserFolderName =
        html.isEmpty() ? WithSeparator(QStringLiteral("Kordavo-Daten im Browser")) : WithSeparator(html);
    s.browserFolder = s.dataBase + s.browserFolderName;

    // Picture settings hold paths relative to the program folder. An empty setting leaves the
    // state's path as it was.
    auto picture = [&](StringSetting key, QString &target) {
        const QString v = settings.text(key);
        if (!v.isEmpty())
            target = s.programFolder + v;
    };
    picture(setting::Header, s.legendPicturePath);
    picture(setting::Grafik, s.chartTemplatePath);
    picture(setting::GewichtGrafik, s.weightTemplatePath);

    // Colours are stored as decimal integers and taken over as they are into BgrColor.
    readColour(settings, setting::SystolischKurvenFarbe, s.colors.systolic);
    readColour(settings, setting::DiastolischKurvenFarbe, s.colors.diastolic);
    readColour(settings, setting::PulsKurvenFarbe, s.colors.pulse);
    readColour(settings, setting::GewichtsKurvenFarbe, s.colors.weight);
    readColour(settings, setting::PulsdruckFarbe, s.colors.pulsePressure);
    s.grafikformat = settings.text(setting::Grafikformat);
    state.setSettings(s);
}

DisplaySettings ReadDisplaySettings(const Settings &settings, AppState &state)
{
    ProgramSettings s = state.settings();
    const QString above = settings.text(setting::DatenwerteOberhalbFarbe);
    int aboveColour = 0;
    // Unlike readColour, an empty or non-numeric value here resets the colour to 0 rather than
    // keeping the previous one.
    s.valuesAboveColor = (!above.isEmpty() && TryStrToInt(above, aboveColour)) ? static_cast<BgrColor>(aboveColour) : 0;
    const QString pen = settings.text(setting::StiftBreite);
    s.penWidth = pen.isEmpty() ? QStringLiteral("2") : pen;
    state.setSettings(s);

    const QString weight = settings.text(setting::Gewicht);
    long double w = 0;
    // A weight that does not parse leaves the state's last weight unchanged.
    if (!weight.isEmpty() && TryStrToFloat(weight, w))
        state.setLastWeight(w);

    DisplaySettings d;
    d.weightChart = settings.isOn(setting::FarbkurveGewichtAnzeigen);
    d.remarks = settings.isOn(setting::BemerkungenAnzeigen);
    return d;
}

namespace {

Outcome ensureFolder(const QString &folder, const QString &nameForMessage)
{
    Outcome outcome;
    // A folder that cannot be made records a plain message first. The existence check that follows
    // then adds the closing message.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        outcome.fail(QStringLiteral("Ordner \"") + nameForMessage + QStringLiteral("\" konnte nicht erstellt werden! "),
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
    // The browser folder is tried only while the outcome still tests true after the data folder.
    if (outcome)
        outcome.add(ensureFolder(s.browserFolder, s.browserFolderName));
    return outcome;
}

QString YearFromTitle(const QString &titleText)
{
    QString t = titleText;
    // "Kordavomesswerte" is 16 characters long, so mid(16) removes exactly that prefix.
    if (t.startsWith(QStringLiteral("Kordavomesswerte")))
        t = t.mid(16);
    t = t.trimmed();
    QString year;
    // The prefixes are tried in list order, and a later hit overwrites an earlier one. For
    // "15.03.2024  Name", only "202" occurs, at index 6, which gives "2024".
    for (const char *start : {"199", "200", "201", "202", "203"}) {
        const qsizetype at = t.indexOf(QString::fromLatin1(start));
        if (at >= 0)
            year = t.mid(at, 4);
    }
    return year;
}

QString TableShownLast(const Settings &settings, const QString &dataBase)
{
    const QString stored = settings.text(setting::TabellenDateiName);
    if (stored.isEmpty())
        return {};
    // A stored path without the data base in it is treated as relative. "2024/03.txt" is tried as
    // dataBase + "2024/03.txt" and is returned as stored when no such file exists.
    if (!stored.contains(dataBase)) {
        const QString relative = dataBase + stored;
        return QFileInfo::exists(relative) ? relative : stored;
    }
    return stored;
}

Outcome TakeYearFolderFromTitle(AppState &state)
{
    const QString year = YearFromTitle(state.titleText());
    // With no year in the title, the year folder name already in the state stays in use.
    if (!year.isEmpty())
        state.setYearFolderName(year);
    return EnsureYearFolder(state.yearFolder(), state.yearFolderName());
}

} // namespace kordavo
