/*
 * Implements the shared state's setters and the saving of typed remarks. Most month setters
 * overwrite one part without a signal, while setShown, setTitleText and the entry setters announce
 * only a value that differs. The remarks move between typed (editRemarks marks them unsaved),
 * replaced (replaceRemarks clears the mark and emits remarksReplaced) and unreadable (saving is
 * blocked until other remarks replace them). writePendingRemarks checks the file against the text
 * last read or written before overwriting it, and savePendingRemarks empties the remarks once that
 * write succeeds.
 */
#include "app/AppState.h"

#include "common/Convert.h"
#include "common/Dialogs.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo {

void AppState::setSettings(const ProgramSettings &settings)
{
    m_settings = settings;
}

int AppState::penWidthValue() const
{
    // An empty setting gives 2, and the clamp keeps the width at least 1, so "0" or "-3" both give
    // 1.
    int v = 2;
    if (!m_settings.penWidth.isEmpty())
        v = StrToInt(m_settings.penWidth);
    return std::max(1, v);
}

void AppState::setShown(const ShownMonth &month)
{
    // Only the title is compared, so a load that keeps the same month and user emits no
    // monthChanged even when its readings differ.
    const bool titleOther = month.titleText != m_month.titleText;
    m_month = month;
    if (titleOther)
        emit monthChanged();
}

void AppState::setUserName(const QString &name)
{
    m_month.userName = name;
}

void AppState::setCurrentTablePath(const QString &path)
{
    m_month.tablePath = path;
}

void AppState::setShownMonth(const QString &month)
{
    m_month.month = month;
}

void AppState::setShownYear(const QString &year)
{
    m_month.year = year;
}

void AppState::setShownMonthName(const QString &name)
{
    m_month.monthName = name;
}

void AppState::setYearFolderName(const QString &year)
{
    m_month.yearFolderName = year;
}

void AppState::setLastReadingLine(const QString &line)
{
    m_month.lastReadingLine = line;
}

void AppState::setTableLines(const QStringList &lines)
{
    m_month.tableLines = lines;
}

void AppState::setMeanWeight(Real weight)
{
    m_month.meanWeight = weight;
}

void AppState::setLastWeight(Real weight)
{
    m_month.lastWeight = weight;
}

void AppState::setCollectors(const MeanCollectors &collectors)
{
    m_month.collectors = collectors;
}

void AppState::setTitleText(const QString &text)
{
    assign(m_month.titleText, text, &AppState::monthChanged);
}

QString AppState::shownTablePath() const
{
    if (!m_month.tablePath.isEmpty())
        return m_month.tablePath;
    // A month not saved yet has no table path, so the canonical path is built from the data
    // folder, user, month and year.
    return MonthTablePath(m_settings.dataFolder, m_month.userName, m_month.month, m_month.year);
}

void AppState::setTableOnDisk(const TableOnDisk &known)
{
    m_month.tableOnDisk = known;
}

void AppState::setEntryList(const QStringList &entries)
{
    assign(m_entryList, entries, &AppState::entriesChanged);
}

void AppState::setSlotFlags(const SlotFlags &flags)
{
    assign(m_slotFlags, flags, &AppState::entriesChanged);
}

void AppState::setEntryYearField(const QString &year)
{
    assign(m_entryYearField, year, &AppState::entriesChanged);
}

void AppState::editRemarks(const QString &text)
{
    m_remarks = text;
    // No signal here, since the text comes from the remarks field itself.
    m_remarksChanged = true;
}

void AppState::replaceRemarks(const QString &text)
{
    m_remarks = text;
    m_remarksChanged = false;
    // Remarks that replace unreadable ones make saving possible again.
    m_remarksReadable = true;
    emit remarksReplaced();
}

void AppState::replaceRemarksReadFrom(const QString &path, const QString &text)
{
    m_remarksFile = path;
    m_remarksInFile = text;
    replaceRemarks(text);
}

void AppState::replaceRemarksByUnreadableFile()
{
    m_remarks.clear();
    m_remarksChanged = false;
    // Clearing the known file keeps a later comparison from treating old text as this file's.
    m_remarksReadable = false;
    m_remarksFile.clear();
    m_remarksInFile.clear();
    emit remarksReplaced();
}

namespace {

QString remarksNotSavedText(const QString &path)
{
    return QStringLiteral("Die Bemerkungen wurden nicht gespeichert, weil die Datei ") + path
           + QStringLiteral(" nicht gelesen werden konnte.");
}

} // namespace

QString RemarksChangedElsewhereQuestion(const QString &path)
{
    return QStringLiteral("Die Bemerkungen in der Datei ") + QFileInfo(path).fileName()
           + QStringLiteral(" wurden außerhalb von Kordavo geändert, seit Kordavo sie gelesen hat.\n\n"
                            "Sollen Ihre Bemerkungen die geänderten ersetzen?\n\n"
                            "Ja: Ihre Bemerkungen ersetzen die geänderten.\n"
                            "Nein: Ihre Bemerkungen werden unter den geänderten angefügt.");
}

Outcome AppState::writePendingRemarks()
{
    if (!m_remarksChanged)
        return {};
    const QString path = shownRemarksPath();
    if (!m_remarksReadable)
        return Outcome::failure(remarksNotSavedText(path));
    // What the file holds now: another program, a synced folder or an
    // editor may have changed it since the program read it.
    QString inFile;
    // A missing file reads as empty text and is simply written; one that exists but cannot be read
    // fails with remarksChanged still set.
    if (const auto lines = readTextLines(path)) {
        inFile = RemarksText(*lines);
    } else if (QFileInfo(path).exists() && !QFileInfo(path).isDir()) {
        return Outcome::failure(remarksNotSavedText(path));
    }
    // The remembered text counts only for this same file; otherwise any text in the file is
    // treated as changed elsewhere.
    const QString known = SameFilePath(m_remarksFile, path) ? m_remarksInFile : QString();
    QString text = m_remarks;
    // For example, with "A" in the file, "B" known and "C" typed, answering No gives "A\nC".
    if (!inFile.isEmpty() && inFile != known && inFile != text
        && MessageDlg(RemarksChangedElsewhereQuestion(path), MsgType::Confirmation, MsgButtons::YesNo)
               != MsgResult::Yes)
        text = inFile + u'\n' + text;
    if (!WriteRemarksFile(path, text))
        return Outcome::failure(QStringLiteral("Fehler beim Erzeugen der Datei ") + path);
    // Recording what was written means the next save does not ask again about its own text.
    m_remarksChanged = false;
    m_remarksFile = path;
    m_remarksInFile = text;
    // Only an appended text differs from what was typed, so only then is the field told to show
    // it.
    if (text != m_remarks) {
        m_remarks = text;
        emit remarksReplaced();
    }
    return {};
}

Outcome AppState::savePendingRemarks()
{
    if (!m_remarksChanged)
        return {};
    Outcome outcome = writePendingRemarks();
    // The remarks are emptied only on success, so a failed write keeps the typed text.
    if (outcome)
        replaceRemarks(QString());
    return outcome;
}

} // namespace kordavo
