#include "BrowserChoice.h"

#include "OpenWithShell.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

namespace kordavo {
namespace {

std::size_t index(BrowserSymbol s)
{
    return static_cast<std::size_t>(s);
}

struct DesktopEntry {
    QString name;
    bool webBrowser = false;
    bool hidden = false;
};

// The keys of the [Desktop Entry] group that matter here.
DesktopEntry readDesktopEntry(const QString &path)
{
    DesktopEntry entry;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entry;
    bool inMainGroup = false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inMainGroup || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QStringLiteral("Name"))
            entry.name = value;
        else if (key == QStringLiteral("Categories"))
            entry.webBrowser = value.split(u';').contains(QStringLiteral("WebBrowser"));
        else if (key == QStringLiteral("Hidden"))
            entry.hidden = value == QStringLiteral("true");
    }
    return entry;
}

void show(BrowserSymbols &symbols, BrowserSymbol s)
{
    symbols.hints.at(index(s)) = BrowserHint(s);
}

} // namespace

QString BrowserValue(BrowserSymbol s)
{
    static const std::array<const char *, 7> values = {
        "standard", "internet explorer", "edge", "chrome", "opera", "safari", "firefox"};
    return QString::fromLatin1(values.at(index(s)));
}

QString BrowserHint(BrowserSymbol s)
{
    static const std::array<const char *, 7> hints = {
        "Standard Browser", "Microsoft Internet Explorer", "Microsoft Edge", "Google Chrome",
        "Opera", "Safari", "FireFox"};
    return QString::fromLatin1(hints.at(index(s)));
}

QStringList XdgDataFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home};
    for (const QString &d : dirs.split(u':', Qt::SkipEmptyParts))
        folders << d;
    return folders;
}

QStringList InstalledBrowserNames(const QStringList &dataFolders)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &folder : dataFolders) {
        const QDir dir(folder + QStringLiteral("/applications"));
        const QStringList files =
            dir.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &file : files) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            const DesktopEntry entry = readDesktopEntry(dir.filePath(file));
            if (entry.webBrowser && !entry.hidden && !entry.name.isEmpty())
                names << entry.name;
        }
    }
    return names;
}

QStringList InstalledBrowserNames()
{
    return InstalledBrowserNames(XdgDataFolders());
}

BrowserSymbols PruefeWelcheBrowserInstalliert(const QStringList &installedNames,
                                              bool edgeProgramFound, const QString &storedChoice)
{
    BrowserSymbols symbols;
    show(symbols, BrowserSymbol::Standard);
    if (edgeProgramFound)
        show(symbols, BrowserSymbol::Edge);
    for (const QString &name : installedNames) {
        const QString lower = name.toLower();
        if (lower.contains(QStringLiteral("internet explorer"))) {
            show(symbols, BrowserSymbol::InternetExplorer);
            show(symbols, BrowserSymbol::Edge);
        }
        if (lower.contains(QStringLiteral("chrome")) || lower.contains(QStringLiteral("chromium")))
            show(symbols, BrowserSymbol::Chrome);
        if (lower.contains(QStringLiteral("opera")))
            show(symbols, BrowserSymbol::Opera);
        if (lower.contains(QStringLiteral("safari")))
            show(symbols, BrowserSymbol::Safari);
        if (lower.contains(QStringLiteral("firefox")))
            show(symbols, BrowserSymbol::Firefox);
    }
    for (BrowserSymbol s : kAllBrowserSymbols) {
        if (storedChoice.contains(BrowserValue(s)))
            symbols.current = s;
    }
    return symbols;
}

BrowserSymbols PruefeWelcheBrowserInstalliert()
{
    return PruefeWelcheBrowserInstalliert(
        InstalledBrowserNames(), !QStandardPaths::findExecutable(QStringLiteral("microsoft-edge")).isEmpty(),
        SettingsStore::Lies_String_aus_Registry(QStringLiteral("Browser")));
}

bool BrowserSymbolClick(BrowserSymbols &symbols, BrowserSymbol clicked)
{
    if (!symbols.selectable(clicked))
        return false;
    symbols.current = clicked;
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("Browser"), BrowserValue(clicked));
    return true;
}

QString ChromeProgram(const QStringList &installedNames)
{
    bool chrome = false;
    bool chromium = false;
    for (const QString &name : installedNames) {
        chrome = chrome || name.toLower().contains(QStringLiteral("chrome"));
        chromium = chromium || name.toLower().contains(QStringLiteral("chromium"));
    }
    return chromium && !chrome ? QStringLiteral("chromium") : QStringLiteral("google-chrome");
}

Outcome OpenPageInBrowser(const QString &pagePath, const QStringList &installedNames)
{
    QString choice = SettingsStore::Lies_String_aus_Registry(QStringLiteral("Browser"));
    if (choice.isEmpty()) {
        choice = QStringLiteral("standard");
        SettingsStore::Schreib_String_in_Registry(QStringLiteral("Browser"), choice);
    }
    // The first test that holds decides. The default handler's failure is
    // not reported; a named browser that cannot be started is.
    if (choice.contains(QStringLiteral("standard")))
        OpenDocument(pagePath);
    else if (choice.contains(QStringLiteral("firefox")))
        return OpenOrStart(QStringLiteral("firefox"), {pagePath});
    else if (choice.contains(QStringLiteral("internet explorer")))
        OpenDocument(pagePath); // no such browser on this system
    else if (choice.contains(QStringLiteral("edge")))
        return OpenOrStart(QStringLiteral("microsoft-edge"), {pagePath});
    else if (choice.contains(QStringLiteral("chrome")))
        return OpenOrStart(ChromeProgram(installedNames), {pagePath});
    else
        OpenDocument(pagePath);
    return {};
}

Outcome OpenPageInBrowser(const QString &pagePath)
{
    return OpenPageInBrowser(pagePath, InstalledBrowserNames());
}

} // namespace kordavo
