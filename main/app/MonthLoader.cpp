#include "app/MonthLoader.h"

#include "data/MonthTable.h"
#include "data/TableSave.h"
#include "common/TextFile.h"

#include <QFileInfo>

namespace kordavo {

namespace {

QString remarksReadErrorText(const QString &path)
{
    return QStringLiteral("Die Bemerkungen konnten nicht gelesen werden: ") + path
           + QStringLiteral("\nDie Datei bleibt unverändert, bis sie wieder gelesen werden kann.");
}

} // namespace

LineReader TextFileReader()
{
    return [](const QString &path) { return readTextLines(path); };
}

MonthLoader::Load::Load(MonthLoader &loader)
    : m_loader(loader),
      m_month(loader.m_state.shown()),
      m_outer(std::exchange(loader.m_loading, &m_month))
{
}

MonthLoader::Load::~Load()
{
    m_loader.m_loading = m_outer;
    m_loader.m_state.setShown(m_month);
}

Outcome MonthLoader::open(const QString &path, const LineReader &read, ShownMonth &month)
{
    AppState &s = m_state;
    Outcome outcome = s.savePendingRemarks();
    if (!outcome)
        return outcome;
    // The header and the line store come from one reading of the file: a
    // header read apart could fail alone and give the month an empty user
    // name (stored as such) while its readings are drawn.
    const std::optional<QStringList> table = read(path);
    if (!table)
        return Outcome::failure(TableReadErrorText(path));
    // The last reading line names the month's files and folders; a date
    // that is no month and year would put them elsewhere.
    const QStringList readings = ReadingLinesOf(*table);
    if (!readings.isEmpty()) {
        const QString &last = readings.last();
        if (!IsMonthForPath(lineMonthText(last)) || !IsYearForPath(lineYearText(last)))
            return outcome.fail(TableDateRefusalText(path, last));
    }
    // A remarks file that is there but cannot be read is not "no remarks":
    // the next save would replace what it holds.
    const QString remarksPath = RemarksPathFor(path);
    if (const auto remarks = read(remarksPath)) {
        s.replaceRemarksReadFrom(remarksPath, RemarksText(*remarks));
    } else if (QFileInfo::exists(remarksPath)) {
        s.replaceRemarksByUnreadableFile();
        outcome.tell(remarksReadErrorText(remarksPath), MsgType::Warning);
    } else {
        s.replaceRemarksReadFrom(remarksPath, QString());
    }

    s.setEntryYearField(path.size() >= 8 ? path.mid(path.size() - 8, 4) : QString());

    const MonthTableHeader header = ReadMonthTableHeader(*table);
    SlotFlags flags = s.slotFlags();
    ApplySlotKeys(header, flags);
    s.setSlotFlags(flags);
    // A header that disagrees with the file's name never files the month a
    // second time (TableUserName).
    const QString user = TableUserName(path, header.userName, s.settings().dataFolder);
    month.userName = user;
    m_toStore.userName = user;
    month.titleText = QStringLiteral("Kordavomesswerte  ") + header.datum + QStringLiteral("  ") + user;

    month.tableLines = *table;
    NoteTableRead(month.tableOnDisk, path, *table);
    return outcome;
}

Outcome MonthLoader::file(const QString &path, ShownMonth &month)
{
    Outcome outcome;
    // A table without a reading line names no month; filing it under the
    // month shown before would put it under a wrong name.
    if (m_state.entryList().isEmpty()) {
        month.tablePath = path;
        return outcome;
    }
    month.yearFolderName = month.year;
    const QString dataFolder = m_state.settings().dataFolder;
    const QString canonical = MonthTablePath(dataFolder, month.userName, month.month, month.year);
    month.tablePath = canonical;
    if (m_filing == Filing::LeaveInPlace || canonical.toLower().contains(path.toLower()))
        return outcome;
    m_toStore.userName = month.userName;
    FileUnderCanonicalPath(path, canonical, dataFolder + month.year, month.year, outcome);
    return outcome;
}

void StoreLoadedSettings(Settings &settings, const LoadedSettings &loaded)
{
    if (loaded.userName)
        settings.set(setting::BenutzerName, *loaded.userName);
}

} // namespace kordavo
