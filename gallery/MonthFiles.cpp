/*
 * Recognises the month pictures and month documents of a year folder by their names, and lists
 * them. The name tests are the filters for FilesOf, which reads a folder, keeps the plain files
 * whose names pass and sorts them case-insensitively; FindUserPictures and FindYearFiles are the
 * two ways it is used. UserPartOfPicture splits a picture name into month word, digits and user
 * part, and IsUserMonthPicture compares that part with a corrected user name.
 */
#include "gallery/MonthFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

namespace kordavo::gallery {
namespace {

// Month words as the picture and document names begin with them; the
// umlaut of "März" became "_" in the picture names.
constexpr std::array<const char *, 12> kMonthWords = {"januar",    "februar", "m_rz",     "april",
                                                      "mai",       "juni",    "juli",     "august",
                                                      "september", "oktober", "november", "dezember"};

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

// Ignores its second argument so that it fits the pointer type FilesOf takes.
bool takeMonthFile(const QString &name, const QString &)
{
    return IsMonthPicture(name) || IsMonthDocument(name);
}

bool takeUserPicture(const QString &name, const QString &correctedUserName)
{
    return IsUserMonthPicture(name, correctedUserName);
}

} // namespace

bool IsMonthPicture(const QString &fileName)
{
    return hasExtension(fileName, ".jpg") && beginsWithAny(fileName.toLower(), true);
}

bool IsMonthDocument(const QString &fileName)
{
    return hasExtension(fileName, ".pdf") && beginsWithAny(fileName.toLower(), false);
}

std::optional<QString> UserPartOfPicture(const QString &fileName)
{
    static const QString kJpg = QStringLiteral(".jpg");
    const int month = MonthOfPicture(fileName);
    if (!IsMonthPicture(fileName) || month == 0)
        return std::nullopt;
    // Drops the last four characters; the case-insensitive extension test has already made them
    // ".jpg" in some case.
    const QString stem = fileName.chopped(kJpg.size());
    // at starts just after the month word. For "Januar_2013_Max_Mustermann.jpg" it is 6, stem[6]
    // is "_", the digits run from 7 to 11 and stem[11] is "_", so the result is "Max_Mustermann".
    qsizetype at = qsizetype(std::strlen(kMonthWords[size_t(month - 1)]));
    if (at >= stem.size() || stem.at(at) != u'_')
        return std::nullopt;
    const qsizetype yearStart = ++at;
    while (at < stem.size() && stem.at(at) >= u'0' && stem.at(at) <= u'9')
        ++at;
    // No digit after the month word, as in "Januar_.jpg", means the name is not of the month
    // picture form.
    if (at == yearStart)
        return std::nullopt;
    // Digits up to the end, as in "Januar_2013.jpg", give an empty but present user part.
    if (at == stem.size())
        return QString();
    if (stem.at(at) != u'_')
        return std::nullopt;
    return stem.mid(at + 1);
}

bool IsUserMonthPicture(const QString &fileName, const QString &correctedUserName)
{
    const std::optional<QString> user = UserPartOfPicture(fileName);
    return user && user->compare(correctedUserName, Qt::CaseInsensitive) == 0;
}

int MonthOfPicture(const QString &fileName)
{
    const QString lower = fileName.toLower();
    for (size_t i = 0; i < kMonthWords.size(); ++i) {
        // The words are tried in calendar order and the first prefix wins; March is found only by
        // "m_rz", not by "märz".
        if (lower.startsWith(QLatin1String(kMonthWords[i])))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool LessWithoutCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names equal without case fall back to the case-sensitive order, so "ABC" comes before "abc"
    // and the order stays strict.
    return c != 0 ? c < 0 : a < b;
}

void SortWithoutCase(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), LessWithoutCase);
}

QStringList FilesOf(const QString &folder, bool (*take)(const QString &, const QString &), const QString &arg)
{
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &f : files) {
        // isDir follows links, so a link to a folder is skipped here even when the listing
        // returned it.
        if (!f.isDir() && take(f.fileName(), arg))
            names << f.fileName();
    }
    SortWithoutCase(names);
    return names;
}

QStringList FindUserPictures(const QString &yearFolder, const QString &userName)
{
    QStringList names = FilesOf(yearFolder, takeUserPicture, KorrigiereName(userName));
    names.removeIf([&](const QString &name) {
        // Only a recorded user that differs exactly, case included, removes a picture; a picture
        // with no recorded user is kept.
        const std::optional<QString> recorded = PictureUserOfFile(QDir(yearFolder).filePath(name));
        return recorded && *recorded != userName;
    });
    return names;
}

QStringList FindYearFiles(const QString &yearFolder)
{
    return FilesOf(yearFolder, takeMonthFile);
}

} // namespace kordavo::gallery
