/*
 * Copies a gallery's year folders into a cloud folder and holds the state of the window that shows
 * this. CopyYearToCloud lists a year's files with FindYearFiles and copies each one with
 * copyFileAtomic, counting copies, failed names and folder failures; CopyAllYearsToCloud adds
 * these up over several years. NimboraModel::start must run first, because it sets the cloud and
 * gallery folder names and the folder tree that the later calls use. nodeExpanded and nodeClicked
 * set m_selectedYear, which copySelectedYear and openListedFile then use. Every result comes back
 * as an Outcome of messages.
 */
#include "gallery/CloudGallery.h"

#include "common/FileCopy.h"
#include "gallery/GalleryPlace.h"
#include "gallery/MonthFiles.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo::gallery {
namespace {

QString folderFailureMessage(const QString &name)
{
    return QStringLiteral("Ordner \"") + name + QStringLiteral("\" konnte nicht erstellt werden! ");
}

QString noFilesMessage(const QString &year)
{
    return QStringLiteral("Es befindet sich keine PDF-Dateien und keine Kordavo-JPG-Grafik in dem Ordner: \r\n")
           + QString(70, u' ') + year + QStringLiteral("\r\n") + QStringLiteral("Lassen Sie mit dem Programm ") + u'"'
           + QStringLiteral("Kordavo") + u'"' + QStringLiteral(" eine PDF-Datei bzw. eine Grafik erstellen!");
}

// A copy that did not complete would otherwise be counted as done: the
// names that were not copied are named in one warning.
void addFailures(Outcome &out, const QStringList &failed)
{
    // With no failed names nothing is added, so the outcome keeps only its count message.
    if (failed.isEmpty())
        return;
    out.fail(QStringLiteral("Diese Dateien konnten nicht in die Cloud-Galerie kopiert werden:\n") + failed.join(u'\n'),
             MsgType::Warning);
}

} // namespace

QString ChooseYearHint()
{
    return QStringLiteral("Klicken Sie auf ein Jahr um die JPG und PDF-Dateien zu kopieren.");
}

YearCopy CopyYearToCloud(const QString &galleryFolder, const QString &cloudFolder, const QString &year)
{
    YearCopy result;
    const QString from = galleryFolder + year + QDir::separator();
    const QString to = cloudFolder + year;
    result.listed = FindYearFiles(from);
    for (const QString &name : result.listed) {
        // The folder check runs once for each listed name, so an empty list creates no folder;
        // each time the check finds no folder and mkpath fails, one failure is counted, so three
        // names and a folder that cannot be made give three failures.
        if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
            ++result.folderFailures;
        if (copyFileAtomic(from + name, to + QDir::separator() + name))
            ++result.copied;
        else
            result.failed << name;
    }
    return result;
}

AllYearsCopy CopyAllYearsToCloud(const QString &galleryFolder, const QString &cloudFolder, const QStringList &years)
{
    AllYearsCopy all;
    for (const QString &year : years) {
        const YearCopy y = CopyYearToCloud(galleryFolder, cloudFolder, year);
        // lastYear and lastListed take every year, even one without files, so after the loop they
        // describe the last year in the list.
        all.lastYear = year;
        all.lastListed = y.listed;
        if (y.listed.isEmpty())
            continue;
        ++all.yearsWithFiles;
        all.copied += y.copied;
        for (const QString &name : y.failed)
            all.failed << year + QDir::separator() + name;
        // The year goes in once per folder failure, so copyAllYears reports it that many times.
        for (int i = 0; i < y.folderFailures; ++i)
            all.failedYears << year;
    }
    return all;
}

Outcome NimboraModel::start(const QString &currentFolder)
{
    Outcome out;
    const GallerySettings settings = ReadGallerySettings(m_settings);
    m_programFolder = ProgramFolderAtStart(currentFolder, settings.installOrt, QStringLiteral("Nimbora.exe"), out);

    m_cloudFolderName = CloudFolderName(settings.cloudFolderSetting);
    // A failed mkpath only adds a message; the isDir check below is what ends start early, before
    // the gallery folder name and the tree are set.
    if (!QDir().mkpath(cloudFolder()))
        out.fail(folderFailureMessage(m_cloudFolderName), MsgType::Plain);
    if (!QFileInfo(cloudFolder()).isDir()) {
        out.end(FolderMissingMessage(cloudFolder()));
        return out;
    }

    m_galleryFolderName = GalleryFolderName(settings.galleryFolderSetting);
    m_tree = BuildFolderTree(galleryFolder());
    return out;
}

bool NimboraModel::nodeExpanded(const QString &text)
{
    m_lastExpanded = text;
    // Only text of exactly four characters counts as a year, such as "2013"; any other text sets
    // the year to "-" and the label to the hint.
    const bool year = text.size() == 4;
    m_selectedYear = year ? text : QStringLiteral("-");
    emit yearLabelChanged(year ? text : ChooseYearHint());
    return year;
}

NimboraModel::Click NimboraModel::nodeClicked(const QString &text, bool isRoot)
{
    Click click;
    if (isRoot) {
        // The root stays selected, and no year with it.
        m_selectedYear = QStringLiteral("-");
        emit yearLabelChanged(m_selectedYear);
        return click;
    }
    if (text.size() > 4) {
        // The tree shows the node opened last as selected again; that node
        // decides the year, so what is copied is what the tree and the
        // label show.
        click.reselectLastExpanded = true;
        nodeExpanded(m_lastExpanded);
    } else if (text.size() == 4) {
        m_selectedYear = text;
        emit yearLabelChanged(m_selectedYear);
    }
    // Every click other than on the root copies; text shorter than four characters leaves the
    // previous year selected and copies that year.
    click.outcome = copySelectedYear();
    return click;
}

void NimboraModel::setFiles(const QStringList &names)
{
    m_files = names;
    emit filesChanged(m_files);
}

Outcome NimboraModel::copySelectedYear()
{
    Outcome out;
    const YearCopy y = CopyYearToCloud(galleryFolder(), cloudFolder(), m_selectedYear);
    setFiles(y.listed);
    // An empty list ends the outcome with the hint to create files, and no count is told.
    if (y.listed.isEmpty()) {
        out.end(noFilesMessage(m_selectedYear));
        return out;
    }
    for (int i = 0; i < y.folderFailures; ++i)
        out.fail(folderFailureMessage(m_selectedYear), MsgType::Plain);
    addFailures(out, y.failed);
    out.tell(QString::number(y.copied) + QStringLiteral(" Dateien kopiert."), MsgType::Plain);
    return out;
}

Outcome NimboraModel::copyAllYears()
{
    Outcome out;
    // The years are the four-character nodes of the tree built in start; when there are none, the
    // selection and the file list stay as they were, but the zero counts are still told.
    const QStringList years = FourCharacterNodes(m_tree);
    const AllYearsCopy all = CopyAllYearsToCloud(galleryFolder(), cloudFolder(), years);
    if (!years.isEmpty()) {
        m_selectedYear = all.lastYear;
        setFiles(all.lastListed);
    }
    for (const QString &year : all.failedYears)
        out.fail(folderFailureMessage(year), MsgType::Plain);
    addFailures(out, all.failed);
    out.tell(QString::number(all.copied) + QStringLiteral(" Dateien in ") + QString::number(all.yearsWithFiles)
                 + QStringLiteral(" Ordner kopiert."),
             MsgType::Plain);
    return out;
}

Outcome NimboraModel::openListedFile(const QString &name) const
{
    const QString path = cloudFolder() + m_selectedYear + QDir::separator() + name;
    // The suffix after the last dot is lowercased, so "A.JPG" opens, and containment also accepts
    // suffixes such as "xpdf"; any other name gives an empty Outcome.
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension.contains(QStringLiteral("pdf")) || extension.contains(QStringLiteral("jpg")))
        return Outcome().open(path);
    return {};
}

} // namespace kordavo::gallery
