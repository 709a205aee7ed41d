#pragma once
#include "app/AppState.h"
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace kordavo {

// Reads a text file's lines; nullopt when it cannot be opened.
using LineReader = std::function<std::optional<QStringList>(const QString &path)>;
// The reader of the text files (readTextLines).
LineReader TextFileReader();

// What loading a month asks to be stored: the user name of the month (the
// name shown next is the one of the month loaded last). Loading stores
// nothing itself; the program applies it (StoreLoadedSettings), a tool that
// changes no setting leaves it.
struct LoadedSettings {
    std::optional<QString> userName; // "BenutzerName"
};
void StoreLoadedSettings(Settings &settings, const LoadedSettings &loaded);

// Loading a month table into the program state: everything about showing a
// month that is not drawing it. The month chart runs it around its drawing,
// in the program and in kordavo-cli alike. The month is built as one value
// (ShownMonth) and the state takes it whole when the load ends.
//
//   MonthLoader::Load load(loader);        // starts from the month shown
//   loader.open(path, read, load.month()); // remarks switched, header and lines read
//   ... the chart reads the readings into the value and the entry list ...
//   loader.file(path, load.month());       // the current table, filed where it belongs
//   // load ends: AppState::setShown takes the month whole
class MonthLoader
{
public:
    // One load of a month. Its value starts as the month shown; when the
    // load ends, however it ends (a failure, a value that is no number), the
    // state takes what the value holds then, as a whole.
    class Load
    {
    public:
        explicit Load(MonthLoader &loader);
        ~Load();
        Load(const Load &) = delete;
        Load &operator=(const Load &) = delete;
        ShownMonth &month() { return m_month; }

    private:
        MonthLoader &m_loader;
        ShownMonth m_month;
        ShownMonth *m_outer;
    };
    // The month of the load under way; nullptr between loads.
    ShownMonth *loading() const { return m_loading; }

    // Whether a table opened from outside its canonical place is copied
    // there (and the user name stored for it). Tools that only read a table
    // leave it in place; the current table path is the canonical one all the
    // same, so every name built from it agrees.
    enum class Filing { Adopt, LeaveInPlace };

    explicit MonthLoader(AppState &state) : m_state(state) {}

    Filing filing() const { return m_filing; }
    void setFiling(Filing filing) { m_filing = filing; }

    // Before the drawing: the remarks of the month shown so far are written
    // (when they cannot be, the loading fails and the month stays as it
    // was, so the edited text is not lost); a table that cannot be read
    // fails the loading too, before anything of the new month is taken, and
    // so does one whose last reading line has no month 01 to 12 and
    // four-digit year (they name the month's files and folders); the
    // new month's remarks replace them (a remarks file that is there but
    // cannot be read leaves them empty and unsaveable, with a warning that
    // does not fail the loading); the year field takes the year of the file name; the header sets
    // the slot flags, the user name (to be stored as "BenutzerName") and the
    // title; the table's lines become the hidden line store.
    Outcome open(const QString &path, const LineReader &read, ShownMonth &month);

    // After the readings were read into the entry list: the table becomes
    // the current one. A table that names a month is current under its
    // canonical path in the year folder of that month, and with Filing::Adopt
    // a table from elsewhere is copied there; a table without readings is
    // current where it lies.
    Outcome file(const QString &path, ShownMonth &month);

    // What the loads since the last call ask to be stored; cleared.
    LoadedSettings takeSettingsToStore() { return std::exchange(m_toStore, {}); }

private:
    AppState &m_state;
    Filing m_filing = Filing::Adopt;
    LoadedSettings m_toStore;
    ShownMonth *m_loading = nullptr;
};

} // namespace kordavo
