#pragma once
#include "export/Composition.h"
#include "common/Outcome.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace kordavo {

// The explanation in the progress window: where the picture goes.
// withTable: the chart-plus-table picture.
QString PictureProgressText(bool withTable, const QString &dataFolderName, const QString &year);
// "Ordner und Name der erstellten Grafik: " + path
QString PictureSavedText(const QString &path);
// The message of a year folder that cannot be created.
QString YearFolderFailedText(const QString &year);

// The JPEG bytes of the composed chart picture.
QByteArray ChartPictureJpeg(const ChartPictureParts &parts, const ExportPause &pause = {});
// The chart-plus-table picture as JPEG bytes: the saved chart picture
// decoded, the table picture put under it. Empty when the chart picture
// cannot be decoded.
QByteArray ChartPlusTableJpeg(const QByteArray &chartJpeg, const QImage &tablePicture, const ExportPause &pause = {});

// Where a month's picture goes.
struct PictureTarget {
    QString name;     // from the month shown and the user
    QString year;     // of the month shown
    QString folder;   // data folder + year
    QString path;     // folder + "/" + name + ".jpg"
    QString userName; // whose picture it is
};

// The question before a picture of another user is replaced: two users
// whose names differ only in characters a picture name cannot hold ("Jörg",
// "Jürg") share the picture's name.
QString ReplaceOtherUsersPictureText(const QString &path, const QString &otherUser);

// The month pictures of a program run. It remembers the chart picture it
// saved last with what it was made of: the chart-plus-table picture is put
// together only from a chart picture made of exactly the parts the month
// shows now, and is saved under that month's own name, so it never joins
// one month's table to another month's chart or lands on another month's
// picture.
class PictureExport
{
public:
    // The picture of the month the title shows, for the user; nullopt when
    // the title shows no month (NoMonthShownText).
    static std::optional<PictureTarget> target(const QString &title, const QString &userName,
                                               const QString &dataFolder);

    // Whether the picture may be saved at the target: a picture there that
    // records another user is replaced only when the user says so (a
    // question through the Dialogs seam). Pictures that record no user are
    // older pictures of this name and are replaced as before.
    static bool mayReplace(const PictureTarget &target);

    // Creates the year folder when missing, composes the chart picture and
    // saves it as JPEG (the atomic writer: a failed save leaves the older
    // picture whole). `pause` runs between the steps, once more before the
    // save.
    // The value is the picture's path.
    Result<QString> saveChartPicture(const PictureTarget &target, const ChartPictureParts &parts,
                                     const ExportPause &pause = {});

    // Whether the chart picture saved last was made of these parts, for
    // this target, and is still there.
    bool holdsChartPicture(const PictureTarget &target, const ChartPictureParts &parts) const;

    // Puts the chart picture saved last and the table picture together and
    // saves the result over the chart picture. Call it only when
    // holdsChartPicture() is true for the month shown.
    Result<QString> saveChartPlusTable(const QImage &tablePicture, const ExportPause &pause = {});

private:
    // The chart picture saved last, the parts it was made of, and its JPEG
    // bytes: the picture decoded for the combination.
    QString m_savedPath;
    ChartPictureParts m_savedParts;
    QByteArray m_savedJpeg;
};

} // namespace kordavo
