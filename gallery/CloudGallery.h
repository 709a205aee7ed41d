#pragma once
#include "gallery/FolderTree.h"
#include "common/Outcome.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kordavo {
class Settings;
}

namespace kordavo::gallery {

// The copy of one year folder into the cloud folder.
struct YearCopy {
    QStringList listed;     // the month pictures and documents found
    int copied = 0;         // copies that are complete under their names
    int folderFailures = 0; // files for which the year folder could not be made
    QStringList failed;     // names whose copy failed
};

// Copies the month pictures and documents of gallery folder + year into
// cloud folder + year, each whole or not at all.
YearCopy CopyYearToCloud(const QString &galleryFolder, const QString &cloudFolder, const QString &year);

// The copies of all years, in the order given; years without files are
// skipped.
struct AllYearsCopy {
    int copied = 0;
    int yearsWithFiles = 0;
    QStringList failed; // "year/name" of failed copies
    int folderFailures = 0;
    QStringList failedYears; // a year folder that could not be made, once per file
    QString lastYear;
    QStringList lastListed;
};
AllYearsCopy CopyAllYearsToCloud(const QString &galleryFolder, const QString &cloudFolder, const QStringList &years);

// Nimbora without its window.
class NimboraModel : public QObject
{
    Q_OBJECT
public:
    // The settings are only read (the read-only view in the program).
    explicit NimboraModel(const Settings &settings, QObject *parent = nullptr) : QObject(parent), m_settings(settings)
    {
    }

    // The start: program folder, cloud folder (made here), gallery folder
    // and tree. Ends the program when the cloud folder is missing.
    Outcome start(const QString &currentFolder);

    const FolderNode &tree() const { return m_tree; }
    QString programFolder() const { return m_programFolder; }
    QString galleryFolder() const { return m_programFolder + m_galleryFolderName; }
    QString cloudFolderName() const { return m_cloudFolderName; }
    QString cloudFolder() const { return m_programFolder + m_cloudFolderName; }
    QString selectedYear() const { return m_selectedYear; }
    QStringList files() const { return m_files; }

    // A node opened; true when it is a year, which the tree then selects.
    // The node opened last is remembered.
    bool nodeExpanded(const QString &text);

    struct Click {
        bool reselectLastExpanded = false;
        Outcome outcome;
    };
    // A click on a node's text; isRoot for the gallery folder's own node (a
    // folder or file whose name merely occurs in a folder name is no root).
    // A click on a text longer than a year selects the node opened last
    // again, and that node's year is the one copied.
    Click nodeClicked(const QString &text, bool isRoot);

    // Copies the selected year; ends the program when it holds no files.
    Outcome copySelectedYear();
    // Copies every year of the tree.
    Outcome copyAllYears();
    // Opens the copy of a listed file.
    Outcome openListedFile(const QString &name) const;

signals:
    void yearLabelChanged(const QString &text);
    void filesChanged(const QStringList &names);

private:
    const Settings &m_settings;
    void setFiles(const QStringList &names);

    QString m_programFolder;
    QString m_galleryFolderName;
    QString m_cloudFolderName;
    QString m_selectedYear = QStringLiteral("-");
    QString m_lastExpanded;
    QStringList m_files;
    FolderNode m_tree;
};

// The hint the year label shows when no year is chosen.
QString ChooseYearHint();

} // namespace kordavo::gallery
