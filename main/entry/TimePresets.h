#pragma once
#include "common/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kordavo {

// The times of day the user measures at, one per line, kept in
// "Uhrzeiten.txt" in the program folder, and the rules for editing them.

inline const QString kTimePresetsFileName = QStringLiteral("Uhrzeiten.txt");
inline const QString kOnlyDigitsAndColonMessage = QStringLiteral("Es sind nur Zahlen und der Doppelpunkt erlaubt.");
inline const QString kWrongTimeMessage =
    QStringLiteral("Falsche Eingabe der Uhrzeit.   Beispiel für richtige Eingabe: 06:00");

// Digits, ":" and the line-break characters.
bool PresetCharAllowed(QChar c);
// "Übernehmen" is enabled for a line of exactly five allowed characters.
bool TakeEnabledFor(const QString &line);
// Index of the first character that is not allowed; -1 when all are.
qsizetype FirstDisallowedPresetChar(const QString &text);
// A line that can be taken: five characters with its first ":" third.
bool IsPresetTime(const QString &line);
QString SelectedTimeCaption(const QString &line);

QString TimePresetsPath(const QString &programFolder);
// The presets file's lines; nullopt when there is none.
std::optional<QStringList> LoadTimePresets(const QString &programFolder);
// Replaces the presets file; fails with the file error when it cannot be
// written.
Outcome SaveTimePresets(const QString &programFolder, const QStringList &lines);

} // namespace kordavo
