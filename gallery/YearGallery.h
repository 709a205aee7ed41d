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

// Bildoro without its window: the settings and folders found at start, the
// selected year, the page template and the gallery of a year.
class BildoroModel : public QObject
{
    Q_OBJECT
public:
    // The settings are only read (the read-only view in the program).
    explicit BildoroModel(const Settings &settings, QObject *parent = nullptr) : QObject(parent), m_settings(settings)
    {
    }

    // The start checks, in order. The outcome ends the program when the user
    // name, the gallery folder or the template is missing.
    Outcome start(const QString &currentFolder);

    const FolderNode &tree() const { return m_tree; }
    QString userName() const { return m_userName; }
    QString correctedUserName() const { return m_correctedUserName; }
    QString programFolder() const { return m_programFolder; }
    QString galleryFolderName() const { return m_galleryFolderName; }
    QString galleryFolder() const { return m_programFolder + m_galleryFolderName; }
    QString selectedYear() const { return m_selectedYear; }
    QStringList pictures() const { return m_pictures; }
    QStringList templateLines() const { return m_template; }
    QString templatePath() const;

    // A node is about to open: its text becomes the selected year. False
    // for a year node, which stays closed.
    bool nodeExpanding(const QString &text);
    // A click on a node's text; isRoot for the gallery folder's own node
    // (a folder or file whose name merely occurs in the gallery folder's
    // name is no root).
    Outcome nodeClicked(const QString &text, bool isRoot);
    // Builds the gallery of the selected year, opens it and reloads the
    // template.
    Outcome buildGallery();

    // Where the gallery of a year goes, and its page.
    QString galleryFilesFolder(const QString &year) const;
    QString pagePath(const QString &year) const;

signals:
    // The text of the year label.
    void yearLabelChanged(const QString &text);
    void picturesChanged(const QStringList &names);
    void templateLoaded(const QStringList &lines);

private:
    const Settings &m_settings;
    // Loads the template; an ending step when it is missing or unreadable.
    Outcome loadTemplate();

    QString m_programFolder;
    QString m_galleryFolderName;
    QString m_userName;
    QString m_correctedUserName;
    QString m_selectedYear;
    QStringList m_pictures;
    QStringList m_template;
    FolderNode m_tree;
};

// The style files copied beside every gallery page.
QStringList GalleryStyleFiles();

} // namespace kordavo::gallery
