/*
 * Rules for the time presets list and the reading and writing of its file in the program folder;
 * the presets dialog uses these to check each character, enable taking a line, and load and save
 * its lines.
 */
#include "entry/TimePresets.h"

#include "common/TextFile.h"

#include <QFileInfo>

namespace kordavo {

bool PresetCharAllowed(QChar c)
{
    // Carriage return passes as well, so text with Windows line breaks is not cut.
    return (c >= u'0' && c <= u'9') || c == u':' || c == u'\r' || c == u'\n';
}

bool TakeEnabledFor(const QString &line)
{
    return line.size() == 5 && FirstDisallowedPresetChar(line) < 0;
}

qsizetype FirstDisallowedPresetChar(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!PresetCharAllowed(text.at(i)))
            return i;
    }
    return -1;
}

bool IsPresetTime(const QString &line)
{
    // Digits are not checked here; Memo1Change removes any other character as it is typed.
    return line.size() == 5 && line.indexOf(u':') == 2;
}

QString SelectedTimeCaption(const QString &line)
{
    return QStringLiteral("Ausgewählte Uhrzeit: ") + line;
}

QString TimePresetsPath(const QString &programFolder)
{
    // The folder is joined without a separator, so programFolder must already end with one.
    return programFolder + kTimePresetsFileName;
}

std::optional<QStringList> LoadTimePresets(const QString &programFolder)
{
    const QString path = TimePresetsPath(programFolder);
    // A missing file yields nullopt and the caller keeps whatever text it has.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return readTextLines(path);
}

Outcome SaveTimePresets(const QString &programFolder, const QStringList &lines)
{
    const QString path = TimePresetsPath(programFolder);
    if (writeTextLines(path, lines))
        return {};
    return Outcome::failure(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht erstellt werden."),
                            MsgType::Error);
}

} // namespace kordavo
