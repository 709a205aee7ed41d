#include "MonthFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace kordavo::gallery {
namespace {

// Month words as the picture and document names begin with them; the
// umlaut of "März" became "_" in the picture names.
constexpr std::array<const char *, 12> kMonthWords = {
    "januar", "februar", "m_rz",      "april",   "mai",      "juni",
    "juli",   "august",  "september", "oktober", "november", "dezember"};

bool beginsWithAny(const QString &lower, bool pictureWords)
{
    for (size_t i = 0; i < kMonthWords.size(); ++i) {
        QString word = QString::fromLatin1(kMonthWords[i]);
        // The pictures of January and February need the "_" after the word.
        if (pictureWords && i < 2)
            word += u'_';
        if (lower.startsWith(word))
            return true;
    }
    // Only the picture names lose the umlaut; the documents are named
    // after the month as it is written, and March must not be left out.
    return !pictureWords && lower.startsWith(QStringLiteral("märz"));
}

bool hasExtension(const QString &fileName, const char *extension)
{
    return fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

bool takeMonthFile(const QString &name, const QString &)
{
    return IsMonthPicture(name) || IsMonthDocument(name);
}

bool takeUserPicture(const QString &name, const QString &correctedUserName)
{
    return IsUserMonthPicture(name, correctedUserName);
}

} // namespace

QString KorrigiereName(const QString &userName)
{
    QString s = userName;
    const qsizetype doubleBlank = s.indexOf(QStringLiteral("  "));
    if (doubleBlank >= 0)
        s.remove(doubleBlank, 1);
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        const bool kept = u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')
                          || (u >= u'a' && u <= u'z');
        if (!kept)
            c = u'_';
    }
    return s;
}

bool IsMonthPicture(const QString &fileName)
{
    return hasExtension(fileName, ".jpg") && beginsWithAny(fileName.toLower(), true);
}

bool IsMonthDocument(const QString &fileName)
{
    return hasExtension(fileName, ".pdf") && beginsWithAny(fileName.toLower(), false);
}

bool IsUserMonthPicture(const QString &fileName, const QString &correctedUserName)
{
    return IsMonthPicture(fileName) && fileName.toLower().contains(correctedUserName.toLower());
}

int MonthOfPicture(const QString &fileName)
{
    const QString lower = fileName.toLower();
    for (size_t i = 0; i < kMonthWords.size(); ++i) {
        if (lower.startsWith(QLatin1String(kMonthWords[i])))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void SortWithoutCase(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList FilesOf(const QString &folder, bool (*take)(const QString &, const QString &),
                    const QString &arg)
{
    QStringList names;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &f : files) {
        if (!f.isDir() && take(f.fileName(), arg))
            names << f.fileName();
    }
    SortWithoutCase(names);
    return names;
}

QStringList FindUserPictures(const QString &yearFolder, const QString &correctedUserName)
{
    return FilesOf(yearFolder, takeUserPicture, correctedUserName);
}

QStringList FindYearFiles(const QString &yearFolder)
{
    return FilesOf(yearFolder, takeMonthFile);
}

} // namespace kordavo::gallery
