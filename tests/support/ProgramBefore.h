#pragma once
#include "support/ReadingLines.h"
#include "support/TestEnv.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace kordavo {
class AppState;
}

namespace kordavo::test {

// What a program that ran before left behind, beyond a first start.
struct ProgramSetup {
    // Stored as "BenutzerName"; empty: none (the first show asks for one).
    QString userName = QStringLiteral("Eva");
    // "DatenSpeicherOrt" relative to the test's folder; empty: the program
    // folder, as a first start leaves it.
    QString dataBase;
    // Further settings, written as they are (a QString as a string value,
    // an int as an integer value).
    QMap<QString, QVariant> values;
    // The staged pictures in the program folder and the chart library in
    // the data base, as the installation puts them there.
    bool stagedFiles = false;
};

// A program that ran before from the test's program folder: the settings
// store holds what a first start writes plus the setup's values, and the
// data and browser folders exist. Any program that reads these settings
// (Kordavo, kordavo-cli, the gallery makers) can start from it.
class ProgramBefore
{
public:
    explicit ProgramBefore(const TestEnv &env, const ProgramSetup &setup = {});

    QString programFolder() const { return m_programFolder; }
    QString dataBase() const { return m_dataBase; }     // ends in a separator
    QString dataFolder() const { return m_dataFolder; } // ends in a separator
    QString browserFolder() const { return m_browserFolder; }

    // The state as the started program holds it: folders, pictures, colours
    // and display settings read from the store, the folders made, the
    // stored user. False when a folder could not be made.
    bool fill(AppState &state) const;

    // The table's place in the data folder.
    QString tablePath(const TableFile &table) const;
    QString tablePath(const QString &user, int month, int year) const;
    // Writes the table (and its remarks) there; its path.
    QString writeTable(const TableFile &table) const;

private:
    QString m_programFolder;
    QString m_dataBase;
    QString m_dataFolder;
    QString m_browserFolder;
};

} // namespace kordavo::test
