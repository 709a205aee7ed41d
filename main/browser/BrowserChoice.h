#pragma once
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kordavo {

// The browser that shows the page: which browsers the settings dialog
// offers, what a click on a browser symbol stores as "Browser", and how the
// page is handed to the chosen browser. The computer's default browser is
// never changed.

enum class BrowserSymbol { Standard, InternetExplorer, Edge, Chrome, Opera, Safari, Firefox };
inline constexpr std::array<BrowserSymbol, 7> kAllBrowserSymbols = {
    BrowserSymbol::Standard, BrowserSymbol::InternetExplorer, BrowserSymbol::Edge,   BrowserSymbol::Chrome,
    BrowserSymbol::Opera,    BrowserSymbol::Safari,           BrowserSymbol::Firefox};

// The stored value of a symbol: "standard", "internet explorer", "edge",
// "chrome", "opera", "safari", "firefox".
QString BrowserValue(BrowserSymbol s);
// The hint of an installed browser's symbol: "Standard Browser", ...
QString BrowserHint(BrowserSymbol s);

// The data folders in which desktop entries are looked for: XDG_DATA_HOME
// (default ~/.local/share), then XDG_DATA_DIRS (default /usr/local/share,
// /usr/share).
QStringList XdgDataFolders();
// An installed web browser: a desktop entry whose Categories include
// WebBrowser.
struct InstalledBrowser {
    QString name;      // "Name"
    QString exec;      // "Exec", with the string escapes of the entry undone
    QString icon;      // "Icon"
    QString entryPath; // the desktop entry file
};
// The installed web browsers: every desktop entry in applications/*.desktop
// of the folders whose Categories include WebBrowser and that has a Name.
// An entry in an earlier folder hides one of the same file name in a later
// folder; entries marked Hidden count as removed.
QList<InstalledBrowser> InstalledBrowsers(const QStringList &dataFolders);
// What a desktop entry file tells: Name, Exec, Icon of the [Desktop Entry]
// group, whether its Categories include WebBrowser and whether it is Hidden.
struct DesktopEntry {
    InstalledBrowser browser;
    bool webBrowser = false;
    bool hidden = false;
};
DesktopEntry ParseDesktopEntry(const QByteArray &bytes);
QList<InstalledBrowser> InstalledBrowsers();
// Their names.
QStringList InstalledBrowserNames(const QStringList &dataFolders);
QStringList InstalledBrowserNames();

// The argument list (program first) that an entry's Exec line asks for to
// open one file: quoting and escapes undone, the field codes expanded (%f,
// %F, %u and %U give the file, %i "--icon" and the icon, %c the name, %k
// the entry's path, %% a "%", the deprecated codes nothing). When the line
// has no file code the file is appended. nullopt when the line is not
// valid: empty, an unclosed quote, or a field code that does not exist.
std::optional<QStringList> ExpandDesktopExec(const InstalledBrowser &entry, const QString &file);

// What the settings dialog shows: a symbol with an empty hint stands for a
// browser that was not found and ignores clicks.
struct BrowserSymbols {
    std::array<QString, 7> hints;
    // The symbol of the stored choice, when the choice names one.
    std::optional<BrowserSymbol> current;

    const QString &hint(BrowserSymbol s) const { return hints.at(static_cast<std::size_t>(s)); }
    bool selectable(BrowserSymbol s) const { return !hint(s).isEmpty(); }
};

// The detection: the standard symbol always; Edge when its program is
// found; then for every installed name, in lower case, "internet explorer"
// (Internet Explorer and Edge), "chrome" or "chromium" (Chrome), "opera",
// "safari" and "firefox". The current choice is the last of the stored
// values that the stored text contains.
BrowserSymbols PruefeWelcheBrowserInstalliert(const QStringList &installedNames, bool edgeProgramFound,
                                              const QString &storedChoice);
// The same over this computer: its desktop entries, the program
// "microsoft-edge" and the setting "Browser".
BrowserSymbols PruefeWelcheBrowserInstalliert(const Settings &settings);

// A click on a symbol: when it stands for a found browser, its value is
// stored as "Browser" and it becomes the current choice. False when the
// click was ignored.
bool BrowserSymbolClick(Settings &settings, BrowserSymbols &symbols, BrowserSymbol clicked);

// The program started for the "chrome" choice when no entry can start it:
// "google-chrome", or "chromium" when only Chromium is among the installed
// names.
QString ChromeProgram(const QStringList &installedNames);

// Opens the page in the browser of the setting "Browser" (an empty setting
// becomes "standard" and is stored so). A named browser is started through
// the Exec line of the installed entry that made its symbol appear (for
// "chrome" a Chrome entry before a Chromium one); without such an entry its
// usual program is started. A browser program that cannot be started fails
// with "Datei: <program> kann nicht geöffnet werden".
Outcome OpenPageInBrowser(Settings &settings, const QString &pagePath, const QList<InstalledBrowser> &installed);
Outcome OpenPageInBrowser(Settings &settings, const QString &pagePath);

} // namespace kordavo
