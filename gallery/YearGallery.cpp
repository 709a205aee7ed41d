/*
 * Runs Bildoro without its window: it reads the settings, checks the user name, the gallery folder
 * and the page template at start, and builds the web page of a year from the user's pictures. Each
 * operation returns an Outcome of steps that the window carries out, while signals pass the year
 * label, the picture list and the template lines to the window. start must run first, because it
 * sets the program folder, the gallery folder name and the user name that every later path is
 * built from. buildGallery works on m_selectedYear, which nodeExpanding and nodeClicked set.
 */
#include "gallery/YearGallery.h"

#include "common/FileCopy.h"
#include "gallery/GalleryPage.h"
#include "gallery/GalleryPlace.h"
#include "gallery/MonthFiles.h"
#include "common/PathNames.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo::gallery {
namespace {

const QString kTemplateFile = QStringLiteral("html_Vorlage.txt");

QString noPictureMessage(const QString &userName, const QString &year)
{
    // The year line is indented by 53 spaces; line breaks are written as "\n\r" and "\r\n" as they
    // stand.
    return QStringLiteral("Benutzername: ") + userName + QStringLiteral("\n\r\n\r")
           + QStringLiteral("Es befindet sich keine Kordavo-JPG-Grafik in dem Ordner: ") + QStringLiteral("\r\n")
           + QString(53, u' ') + year + QStringLiteral("\r\n") + QStringLiteral("Lassen Sie mit dem Programm ") + u'"'
           + QStringLiteral("Kordavo") + u'"' + QStringLiteral(" eine Grafik erstellen!");
}

} // namespace

QStringList GalleryStyleFiles()
{
    return {QStringLiteral("html5_style.css"), QStringLiteral("html5_style_mobile.css"), QStringLiteral("favicon.ico")};
}

QString BildoroModel::templatePath() const
{
    // Plain concatenation, so the program folder must already end with a separator.
    return m_programFolder + kTemplateFile;
}

Outcome BildoroModel::start(const QString &currentFolder)
{
    Outcome out;
    const GallerySettings settings = ReadGallerySettings(m_settings);
    // ProgramFolderAtStart may add its own steps to out before the user name is checked.
    m_programFolder = ProgramFolderAtStart(currentFolder, settings.installOrt, QStringLiteral("Bildoro.exe"), out);

    m_userName = settings.userName;
    if (m_userName.isEmpty()) {
        out.end(QStringLiteral("Es ist kein Benutzername eingetragen!\n\rStarten Sie Kordvo.exe und laden "
                               "Sie eine Tabellendatei, oder erstellen Sie eine neue.\n\rDas Programm "
                               "wird beendet."));
        return out;
    }

    m_galleryFolderName = GalleryFolderName(settings.galleryFolderSetting);
    if (!QFileInfo(galleryFolder()).isDir()) {
        out.end(FolderMissingMessage(galleryFolder()));
        return out;
    }

    out.add(loadTemplate());
    // A missing or unreadable template ends the program here. The tree and the corrected name are
    // set only when every check passed; after an early end both stay empty.
    if (out.endsProgram())
        return out;

    m_tree = BuildFolderTree(galleryFolder());
    m_correctedUserName = KorrigiereName(m_userName);
    return out;
}

Outcome BildoroModel::loadTemplate()
{
    const QString path = templatePath();
    if (!QFileInfo::exists(path)) {
        return Outcome().end(QStringLiteral("Datei: ") + path + QStringLiteral(" existiert nicht! ")
                             + QStringLiteral(" Das Programm wird beendet."));
    }
    const auto lines = readTextLines(path);
    if (!lines) {
        return Outcome().end(QStringLiteral("Datei: ") + path + QStringLiteral(" kann nicht gelesen werden! ")
                             + QStringLiteral(" Das Programm wird beendet."));
    }
    m_template = *lines;
    emit templateLoaded(m_template);
    return {};
}

bool BildoroModel::nodeExpanding(const QString &text)
{
    m_selectedYear = text;
    // Any four-character text counts as a year; returning false tells the window to keep that node
    // closed.
    return text.size() != 4;
}

Outcome BildoroModel::nodeClicked(const QString &text, bool isRoot)
{
    Outcome out;
    if (isRoot) {
        // The root resets the label to "-" and reloads the template, but builds no gallery.
        m_selectedYear = QStringLiteral("-");
        emit yearLabelChanged(m_selectedYear);
        out.add(loadTemplate());
        if (out.endsProgram())
            return out;
    }
    if (text.size() == 4) {
        m_selectedYear = text;
        emit yearLabelChanged(m_selectedYear);
    }
    // A non-root node whose text is not four characters builds the gallery of whatever year was
    // selected last, through nodeExpanding or an earlier click.
    if (!isRoot)
        out.add(buildGallery());
    return out;
}

QString BildoroModel::galleryFilesFolder(const QString &year) const
{
    // For year "2013" this is "<gallery folder>2013/Galerie-Dateien <name>", with the user name
    // made fit for a path; pagePath adds "index <name>.htm" inside it.
    return galleryFolder() + year + QDir::separator() + QStringLiteral("Galerie-Dateien ")
           + SafeUserNameForPath(m_userName);
}

QString BildoroModel::pagePath(const QString &year) const
{
    return galleryFilesFolder(year) + QDir::separator() + QStringLiteral("index ") + SafeUserNameForPath(m_userName)
           + QStringLiteral(".htm");
}

Outcome BildoroModel::buildGallery()
{
    Outcome out;
    const QString year = m_selectedYear;
    const QString yearFolder = galleryFolder() + year + QDir::separator();
    m_pictures = FindUserPictures(yearFolder, m_userName);
    emit picturesChanged(m_pictures);
    // When the user has no picture in the year, the program ends with an information box.
    if (m_pictures.isEmpty()) {
        out.end(noPictureMessage(m_userName, year));
        return out;
    }

    const QStringList page = FillGalleryTemplate(m_template, NumberedPictures(m_pictures), year);

    const QString target = galleryFilesFolder(year);
    // A failed folder creation only adds a warning, and the page write below is still tried.
    if (!QFileInfo(target).isDir() && !QDir(galleryFolder() + year).mkdir(QFileInfo(target).fileName())) {
        out.fail(QStringLiteral("Kann das Verzeichnis ") + galleryFolder() + year + QStringLiteral("  nicht anlegen!"),
                 MsgType::Warning);
    }
    const QString pageFile = pagePath(year);
    if (!writeTextLines(pageFile, page)) {
        out.fail(QStringLiteral("Datei ") + pageFile + QStringLiteral(" kann nicht erstellt werden."), MsgType::Error);
        return out;
    }

    // A copy that fails leaves a gap in the page, which shows it.
    for (const QString &name : m_pictures)
        copyFileAtomic(yearFolder + name, target + QDir::separator() + name);
    // The files named by GalleryStyleFiles are taken from the program folder and placed beside the
    // page.
    for (const QString &name : GalleryStyleFiles())
        copyFileAtomic(m_programFolder + name, target + QDir::separator() + name);

    // The page is opened first, and then the template is reloaded, which emits templateLoaded
    // again for the window.
    out.open(pageFile);
    out.add(loadTemplate());
    return out;
}

} // namespace kordavo::gallery
