/*
 * Saves a month's chart picture as a JPEG in the data folder's year folder and can later overwrite
 * it with the chart-plus-table picture. target derives the name and year from the title.
 * mayReplace asks before overwriting another user's picture. saveChartPicture composes, encodes
 * and saves the picture, then remembers its path, parts and bytes. saveChartPlusTable decodes
 * those remembered bytes, joins the table picture and saves at the remembered path;
 * holdsChartPicture checks beforehand that they still match the month shown.
 */
#include "export/PictureExport.h"

#include "common/Dialogs.h"
#include "export/Jpeg.h"
#include "export/PictureName.h"
#include "common/PictureNames.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo {
namespace {

QString progressTail()
{
    return QStringLiteral(" als  \".JPG\" gespeichert.\r\n\r\n"
                          "Mit dem Programm Bildoro.exe können Sie später die Html-Galerie "
                          "erstellen lassen.");
}

// Field-by-field equality. QImage == compares pixels, so a chart redrawn with other readings
// counts as different parts.
bool sameParts(const ChartPictureParts &a, const ChartPictureParts &b)
{
    return a.chart == b.chart && a.chartControlHeight == b.chartControlHeight && a.title == b.title
           && a.weight == b.weight && a.weightSize == b.weightSize && a.weightShown == b.weightShown
           && a.weightHeading == b.weightHeading && a.remarks == b.remarks && a.remarksSize == b.remarksSize
           && a.remarksShown == b.remarksShown && a.remarksHeading == b.remarksHeading && a.legend == b.legend
           && a.userName == b.userName;
}

Result<QString> failed(const QString &text, MsgType type = MsgType::Error)
{
    return Outcome::failure(text, type);
}

} // namespace

QString PictureProgressText(bool withTable, const QString &dataFolderName, const QString &year)
{
    const QString head = withTable ? QStringLiteral("Es wird die Kordavo-Daten plus Tabellen Grafik erstellt "
                                                    "und im Ordner\r\n")
                                   : QStringLiteral("Es wird die Kordavo-Daten-Grafik erstellt und im Ordner\r\n");
    // The parts are joined with no separator added: head, folder name, year, then the tail.
    return head + dataFolderName + year + progressTail();
}

QString PictureSavedText(const QString &path)
{
    return QStringLiteral("Ordner und Name der erstellten Grafik: ") + path;
}

QString YearFolderFailedText(const QString &year)
{
    return QStringLiteral("Ordner \"") + year + QStringLiteral("\" konnte nicht erstellt werden! ");
}

QByteArray ChartPictureJpeg(const ChartPictureParts &parts, const ExportPause &pause)
{
    // An empty user name writes no comment segment, so the JPEG records no user.
    const QByteArray user = parts.userName.isEmpty() ? QByteArray() : PictureUserComment(parts.userName);
    return EncodeJpeg(Die4BilderZusammenfuegen(parts, pause), user);
}

QByteArray ChartPlusTableJpeg(const QByteArray &chartJpeg, const QImage &tablePicture, const ExportPause &pause)
{
    const QImage chart = DecodeJpeg(chartJpeg);
    // Either picture missing gives empty bytes, which SaveJpegFile reports as "Das Bild konnte
    // nicht erzeugt werden."
    if (chart.isNull() || tablePicture.isNull())
        return {};
    // The combined picture is the chart picture's user's, as recorded in it.
    const std::optional<QString> user = PictureUserOfJpeg(chartJpeg);
    return EncodeJpeg(BilderZusammenfuegen(chart, tablePicture, pause),
                      user ? PictureUserComment(*user) : QByteArray());
}

QString ReplaceOtherUsersPictureText(const QString &path, const QString &otherUser)
{
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" enthält die Grafik des Benutzers \"")
           + QuotedForMessage(otherUser) + QStringLiteral("\".\nSoll sie durch Ihre Grafik ersetzt werden?");
}

std::optional<PictureTarget> PictureExport::target(const QString &title, const QString &userName,
                                                   const QString &dataFolder)
{
    const std::optional<PictureName> derived = PictureNameOf(title, userName);
    if (!derived)
        return std::nullopt;
    PictureTarget t;
    t.name = derived->name;
    t.year = derived->year;
    t.folder = dataFolder + t.year;
    // Folder and year are joined as they stand, and filePath adds the "/": data folder
    // "C:/Daten/", year "2024" and name N give "C:/Daten/2024/N.jpg".
    t.path = QDir(t.folder).filePath(t.name + QStringLiteral(".jpg"));
    t.userName = userName;
    return t;
}

bool PictureExport::mayReplace(const PictureTarget &target)
{
    const std::optional<QString> user = PictureUserOfFile(target.path);
    // A nullopt from PictureUserOfFile, or the same user, replaces the picture without asking.
    if (!user || *user == target.userName)
        return true;
    return MessageDlg(ReplaceOtherUsersPictureText(target.path, *user), MsgType::Confirmation, MsgButtons::YesNo)
           == MsgResult::Yes;
}

Result<QString> PictureExport::saveChartPicture(const PictureTarget &target, const ChartPictureParts &parts,
                                                const ExportPause &pause)
{
    // Checked before anything is composed. A folder that cannot be made is only a Warning.
    if (!QFileInfo(target.folder).isDir() && !QDir().mkpath(target.folder))
        return failed(YearFolderFailedText(target.year), MsgType::Warning);
    const QByteArray jpeg = ChartPictureJpeg(parts, pause);
    if (pause)
        pause(1000);
    const Outcome saved = SaveJpegFile(target.path, jpeg);
    // A failed save keeps what the last successful save remembered.
    if (!saved)
        return saved;
    m_savedPath = target.path;
    m_savedParts = parts;
    // These are set only after a successful save, so holdsChartPicture never matches a picture
    // that was not written.
    m_savedJpeg = jpeg;
    return target.path;
}

bool PictureExport::holdsChartPicture(const PictureTarget &target, const ChartPictureParts &parts) const
{
    // An empty m_savedJpeg means nothing has been saved yet this run. The exists check catches a
    // picture deleted since.
    return !m_savedJpeg.isEmpty() && m_savedPath == target.path && QFileInfo::exists(m_savedPath)
           && sameParts(m_savedParts, parts);
}

Result<QString> PictureExport::saveChartPlusTable(const QImage &tablePicture, const ExportPause &pause)
{
    // This is the only guard here; whether the parts match the month is left to the
    // holdsChartPicture check the caller makes.
    if (m_savedJpeg.isEmpty())
        return failed(QStringLiteral("Es wurde noch keine Grafik dieses Monats gespeichert."));
    const QByteArray jpeg = ChartPlusTableJpeg(m_savedJpeg, tablePicture, pause);
    if (pause)
        pause(1000);
    // This overwrites the chart picture. m_savedJpeg keeps the chart-only bytes, so a repeated
    // call joins the table to the bare chart again instead of stacking tables.
    const Outcome saved = SaveJpegFile(m_savedPath, jpeg);
    if (!saved)
        return saved;
    return m_savedPath;
}

} // namespace kordavo
