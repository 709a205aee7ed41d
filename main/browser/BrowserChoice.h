#pragma once
#include "Outcome.h"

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
    BrowserSymbol::Standard, BrowserSymbol::InternetExplorer, BrowserSymbol::Edge,
    BrowserSymbol::Chrome,   BrowserSymbol::Opera,            BrowserSymbol::Safari,
    BrowserSymbol::Firefox};

// The stored value of a symbol: "standard", "internet explorer", "edge",
// "chrome", "opera", "safari", "firefox".
QString BrowserValue(BrowserSymbol s);
// The hint of an installed browser's symbol: "Standard Browser", ...
QString BrowserHint(BrowserSymbol s);

// The data folders in which desktop entries are looked for: XDG_DATA_HOME
// (default ~/.local/share), then XDG_DATA_DIRS (default /usr/local/share,
// /usr/share).
QStringList XdgDataFolders();
// The names of the installed web browsers: the "Name" of every desktop entry
// in applications/*.desktop of the folders whose Categories include
// WebBrowser. An entry in an earlier folder hides one of the same file name
// in a later folder; entries marked Hidden count as removed.
QStringList InstalledBrowserNames(const QStringList &dataFolders);
QStringList InstalledBrowserNames();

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
BrowserSymbols PruefeWelcheBrowserInstalliert(const QStringList &installedNames,
                                              bool edgeProgramFound, const QString &storedChoice);
// The same over this computer: its desktop entries, the program
// "microsoft-edge" and the setting "Browser".
BrowserSymbols PruefeWelcheBrowserInstalliert();

// A click on a symbol: when it stands for a found browser, its value is
// stored as "Browser" and it becomes the current choice. False when the
// click was ignored.
bool BrowserSymbolClick(BrowserSymbols &symbols, BrowserSymbol clicked);

// The program started for the "chrome" choice: "google-chrome", or
// "chromium" when only Chromium is among the installed names.
QString ChromeProgram(const QStringList &installedNames);

// Opens the page in the browser of the setting "Browser" (an empty setting
// becomes "standard" and is stored so). A browser program that cannot be
// started fails with "Datei: <program> kann nicht geöffnet werden".
Outcome OpenPageInBrowser(const QString &pagePath, const QStringList &installedNames);
Outcome OpenPageInBrowser(const QString &pagePath);

} // namespace kordavo
