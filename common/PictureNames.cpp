#include "common/PictureNames.h"

#include <QFile>

namespace kordavo {
namespace {

const QByteArray kUserCommentStart = QByteArrayLiteral("Kordavo-Benutzer: ");

// A segment holds at most 65535 bytes, its two length bytes included.
constexpr qsizetype kMostSegmentData = 65533;

// The segments that hold the comment come first; a picture's head is read
// up to this many bytes.
constexpr qint64 kHeadBytes = 256 * 1024;

int byteAt(const QByteArray &bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

} // namespace

QString PictureNameCharacters(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        const bool kept =
            u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!kept)
            c = u'_';
    }
    return s;
}

QString KorrigiereName(const QString &userName)
{
    // The picture export took the user name from the end of the month's
    // title, whose end was trimmed; blanks inside the name were kept.
    qsizetype end = userName.size();
    while (end > 0 && userName.at(end - 1).isSpace())
        --end;
    return PictureNameCharacters(userName.left(end));
}

QString MonthPictureName(const QString &monthName, const QString &year, const QString &userName)
{
    QString name = PictureNameCharacters(monthName) + u'_' + PictureNameCharacters(year);
    const QString user = KorrigiereName(userName);
    if (!user.isEmpty())
        name += u'_' + user;
    return name;
}

QByteArray PictureUserComment(const QString &userName)
{
    return kUserCommentStart + userName.toUtf8().left(kMostSegmentData - kUserCommentStart.size());
}

std::optional<QString> PictureUserOfJpeg(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || byteAt(jpeg, 0) != 0xFF || byteAt(jpeg, 1) != 0xD8)
        return std::nullopt;
    qsizetype pos = 2;
    while (pos < jpeg.size()) {
        if (byteAt(jpeg, pos) != 0xFF)
            return std::nullopt;
        while (pos < jpeg.size() && byteAt(jpeg, pos) == 0xFF)
            ++pos; // fill bytes before the marker
        if (pos >= jpeg.size())
            return std::nullopt;
        const int marker = byteAt(jpeg, pos++);
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // image data or the end: no comment before
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (pos + 2 > jpeg.size())
            return std::nullopt;
        const qsizetype length = byteAt(jpeg, pos) << 8 | byteAt(jpeg, pos + 1);
        if (length < 2 || pos + length > jpeg.size())
            return std::nullopt;
        if (marker == 0xFE) {
            const QByteArray data = jpeg.mid(pos + 2, length - 2);
            if (data.startsWith(kUserCommentStart))
                return QString::fromUtf8(data.mid(kUserCommentStart.size()));
        }
        pos += length;
    }
    return std::nullopt;
}

std::optional<QString> PictureUserOfFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PictureUserOfJpeg(f.read(kHeadBytes));
}

} // namespace kordavo
