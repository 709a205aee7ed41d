/*
 * Builds the settings store and folders a program would have after running before from a test's
 * program folder, and reads them back into an AppState. The constructor writes the first-start
 * entries, then the setup's values, then reads the folders through a scratch AppState, keeping
 * their paths and making the data and browser folders. fill repeats that read for the caller's
 * state. Table paths and writes all go under the kept data folder.
 */
#include "support/ProgramBefore.h"

#include "app/AppState.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kordavo::test {
namespace {

// Copies one staged file to the same relative path under targetFolder, making its folders;
// targetFolder must end in a separator, since the relative path is appended straight on.
void copyStaged(const QString &relative, const QString &targetFolder)
{
    const QString source = stageDir() + u'/' + relative;
    ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();
    const QString target = targetFolder + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
}

} // namespace

ProgramBefore::ProgramBefore(const TestEnv &env, const ProgramSetup &setup) : m_programFolder(env.programFolder())
{
    // First-start entries go in before the setup's values, so the values below override them.
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(storedSettings(), m_programFolder);
    // An empty dataBase leaves the stored location as the first start wrote it; otherwise the path
    // is taken relative to the test's root.
    if (!setup.dataBase.isEmpty())
        storedSettings().set(setting::DatenSpeicherOrt, WithSeparator(env.path(setup.dataBase)));
    if (!setup.userName.isEmpty())
        storedSettings().set(setting::BenutzerName, setup.userName);
    for (auto it = setup.values.cbegin(); it != setup.values.cend(); ++it)
        seedSetting(it.key(), it.value());

    // A scratch state holding only the program folder is what ReadFoldersAndColours needs to
    // derive the three folders from the store.
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = m_programFolder; });
    ReadFoldersAndColours(storedSettings(), state);
    m_dataBase = state.settings().dataBase;
    m_dataFolder = state.settings().dataFolder;
    m_browserFolder = state.settings().browserFolder;
    QDir().mkpath(m_dataFolder);
    QDir().mkpath(m_browserFolder);
    // Three pictures go to the program folder and the chart library to the data base.
    if (setup.stagedFiles) {
        for (const char *picture : {"Vorlage.bmp", "GewichtVorlage.bmp", "Header.bmp"})
            copyStaged(QString::fromLatin1(picture), m_programFolder);
        copyStaged(QStringLiteral("scripts/Chart.min.js"), m_dataBase);
    }
}

bool ProgramBefore::fill(AppState &state) const
{
    // The program folder is set before the store is read, in the same order as the constructor.
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = m_programFolder; });
    ReadFoldersAndColours(storedSettings(), state);
    ReadDisplaySettings(storedSettings(), state);
    state.setUserName(storedSettings().text(setting::BenutzerName));
    // True only when EnsureProgramFolders reports success.
    return EnsureProgramFolders(state).ok();
}

QString ProgramBefore::tablePath(const TableFile &table) const
{
    return tablePathIn(m_dataFolder, table);
}

QString ProgramBefore::tablePath(const QString &user, int month, int year) const
{
    // tablePath("Eva", 3, 2024) builds the same table the default TableFile describes and resolves
    // it in the data folder.
    TableFile table;
    table.user = user;
    table.month = month;
    table.year = year;
    return tablePath(table);
}

QString ProgramBefore::writeTable(const TableFile &table) const
{
    const QString path = tablePath(table);
    // A failed write is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(writeTableFile(path, table)) << path.toStdString();
    return path;
}

} // namespace kordavo::test
