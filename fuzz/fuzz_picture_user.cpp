// The month pictures in a year folder, which anyone may have put there:
// their names and the record of their user read from their first bytes.
// Whatever the bytes, the reader stays inside them and finds a user only in
// a comment segment of Kordavo's before the image data; a record written
// after the picture's start is read back as the very name; and the name
// the export gives a user's picture is read back as that user's part.
#include "FuzzCheck.h"
#include "gallery/MonthFiles.h"
#include "common/PictureNames.h"

#include <array>

using namespace kordavo;
using namespace kordavo::fuzz;
using namespace kordavo::gallery;

namespace {

const std::array<const char16_t *, 12> kMonths = {u"Januar",    u"Februar", u"März",     u"April",
                                                  u"Mai",       u"Juni",    u"Juli",     u"August",
                                                  u"September", u"Oktober", u"November", u"Dezember"};

QByteArray withRecord(const QByteArray &jpegHead, const QString &user)
{
    const QByteArray comment = PictureUserComment(user);
    QByteArray segment("\xFF\xFE", 2);
    segment += char((comment.size() + 2) >> 8);
    segment += char((comment.size() + 2) & 0xFF);
    return jpegHead.left(2) + segment + comment + jpegHead.mid(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);

    // The bytes as the head of a picture.
    const std::optional<QString> read = PictureUserOfJpeg(bytes);
    if (read)
        FUZZ_CHECK(bytes.contains("Kordavo-Benutzer: "));

    // The bytes as a user name: recorded after the start of a picture, and
    // named in a picture's file name.
    const QString user = QString::fromUtf8(bytes);
    const QByteArray start("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xDA", 10);
    const std::optional<QString> recorded = PictureUserOfJpeg(withRecord(start, user));
    FUZZ_CHECK(recorded.has_value());
    FUZZ_CHECK_EQ(*recorded, user);

    const QString part = KorrigiereName(user);
    for (const QChar c : part)
        FUZZ_CHECK(c == u'.' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')
                   || (c >= u'a' && c <= u'z'));
    const int month = size > 0 ? data[0] % 12 : 0;
    const QString file = MonthPictureName(QString::fromUtf16(kMonths[size_t(month)]), QStringLiteral("2013"), user)
                         + QStringLiteral(".jpg");
    const std::optional<QString> named = UserPartOfPicture(file);
    FUZZ_CHECK(named.has_value());
    FUZZ_CHECK_EQ(*named, part);
    FUZZ_CHECK(IsUserMonthPicture(file, part));
    FUZZ_CHECK_EQ(MonthOfPicture(file), month + 1);

    // The bytes as a file name: a user part found is what the name holds
    // between its month and year and ".jpg".
    const QString name = QString::fromUtf8(bytes);
    if (const std::optional<QString> found = UserPartOfPicture(name)) {
        FUZZ_CHECK(IsMonthPicture(name));
        FUZZ_CHECK(name.chopped(4).endsWith(*found));
        FUZZ_CHECK(IsUserMonthPicture(name, *found));
    }
    return 0;
}
