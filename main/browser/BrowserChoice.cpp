/*
 * Chooses and starts the browser that shows a page. Desktop entries from the XDG data folders are
 * parsed into InstalledBrowser records. Their names decide which browser symbols appear and can be
 * clicked. Their Exec lines are expanded into argument lists for the chosen browser. The choice
 * itself lives only in the setting "Browser", which is read when a page is opened and written when
 * a symbol is clicked.
 */
#include "browser/BrowserChoice.h"

#include "common/OpenWithShell.h"
#include "common/Settings.h"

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

// The escapes of a string value: \s, \n, \t, \r and \\.
QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end of the value is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's': out += u' '; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'\\': out += u'\\'; break;
        // An unknown escape keeps both the backslash and the following character, so "\x" stays
        // "\x".
        default:
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

DesktopEntry readDesktopEntry(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty entry, which is not a web browser and so is
    // skipped by the caller.
    DesktopEntry entry = f.open(QIODevice::ReadOnly) ? ParseDesktopEntry(f.readAll()) : DesktopEntry();
    entry.browser.entryPath = path;
    return entry;
}

} // namespace

DesktopEntry ParseDesktopEntry(const QByteArray &bytes)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any later group header switches the main group off again, so keys of an action group
            // such as "[Desktop Action new]" are ignored.
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inMainGroup || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Keys are compared exactly, so localised keys like "Name[de]" are not taken. A repeated
        // key keeps its last value.
        if (key == QStringLiteral("Name"))
            entry.browser.name = value;
        else if (key == QStringLiteral("Exec"))
            entry.browser.exec = unescapeValue(value);
        else if (key == QStringLiteral("Icon"))
            entry.browser.icon = value;
        else if (key == QStringLiteral("Categories"))
            entry.webBrowser = value.split(u';').contains(QStringLiteral("WebBrowser"));
        else if (key == QStringLiteral("Hidden"))
            entry.hidden = value == QStringLiteral("true");
    }
    return entry;
}

namespace {

struct ExecWord {
    QString text;
    bool quoted = false;
};

// The words of an Exec line: blanks separate them, a word in double quotes
// keeps its blanks, and in it a backslash takes the next character as it is.
std::optional<QList<ExecWord>> splitExec(const QString &exec)
{
    QList<ExecWord> words;
    ExecWord word;
    bool inWord = false;
    bool inQuote = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuote) {
            // Inside quotes, "\"" gives a quote and "\\" a backslash. A backslash that ends the
            // line is taken literally.
            if (c == u'\\' && i + 1 < exec.size())
                word.text += exec.at(++i);
            else if (c == u'"')
                inQuote = false;
            else
                word.text += c;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            // Runs of blanks between words produce no empty words.
            if (inWord)
                words << word;
            word = {};
            inWord = false;
        } else if (c == u'"') {
            inQuote = true;
            inWord = true;
            // One quoted part marks the whole word as quoted. A lone "" still makes a word, with
            // empty text.
            word.quoted = true;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    // An unclosed quote invalidates the whole line.
    if (inQuote)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

} // namespace

std::optional<QStringList> ExpandDesktopExec(const InstalledBrowser &entry, const QString &file)
{
    const auto words = splitExec(entry.exec);
    if (!words || words->isEmpty())
        return std::nullopt;
    // The program itself is named, never made by a field code.
    if (!words->first().quoted && words->first().text.contains(u'%'))
        return std::nullopt;
    QStringList args;
    bool fileGiven = false;
    for (const ExecWord &word : *words) {
        // Field codes are expanded outside quotes only, and only once.
        if (word.quoted) {
            args << word.text;
            continue;
        }
        if (word.text == QStringLiteral("%i")) {
            if (!entry.icon.isEmpty())
                args << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        // %F and %U are expanded only as whole words. Inside a word such as "--files=%F" they
        // reach the default case and invalidate the line.
        if (QStringList{QStringLiteral("%F"), QStringLiteral("%U")}.contains(word.text)) {
            args << file;
            fileGiven = true;
            continue;
        }
        QString out;
        bool removed = false;
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            const QChar c = word.text.at(i);
            if (c != u'%') {
                out += c;
                continue;
            }
            // A '%' at the end of a word invalidates the line.
            if (i + 1 == word.text.size())
                return std::nullopt;
            const QChar code = word.text.at(++i);
            switch (code.unicode()) {
            case u'%': out += u'%'; break;
            case u'f':
            case u'u':
                out += file;
                fileGiven = true;
                break;
            case u'c': out += entry.name; break;
            case u'k': out += entry.entryPath; break;
            case u'd':
            case u'D':
            case u'n':
            case u'N':
            case u'v':
            case u'm': removed = true; break;
            default: return std::nullopt;
            }
        }
        // A word emptied only by deprecated codes, such as a lone "%m", is dropped. Other words
        // are kept even when empty.
        if (!out.isEmpty() || !removed)
            args << out;
    }
    // An empty program name, e.g. from an empty quoted first word, makes the line invalid.
    if (args.isEmpty() || args.first().isEmpty())
        return std::nullopt;
    // "chromium --new-window" opening "/tmp/a.html" gives ["chromium", "--new-window",
    // "/tmp/a.html"].
    if (!fileGiven)
        args << file;
    return args;
}

namespace {

void show(BrowserSymbols &symbols, BrowserSymbol s)
{
    // A non-empty hint is what makes a symbol selectable.
    symbols.hints.at(index(s)) = BrowserHint(s);
}

} // namespace

QString BrowserValue(BrowserSymbol s)
{
    // The arrays are indexed by the enum's value, so their order must follow the order of
    // BrowserSymbol.
    static const std::array<const char *, 7> values = {
        "standard", "internet explorer", "edge", "chrome", "opera", "safari", "firefox"};
    return QString::fromLatin1(values.at(index(s)));
}

QString BrowserHint(BrowserSymbol s)
{
    static const std::array<const char *, 7> hints = {
        "Standard Browser", "Microsoft Internet Explorer", "Microsoft Edge", "Google Chrome", "Opera", "Safari",
        "FireFox"};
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
    // The user's folder comes first, so its entries take precedence in InstalledBrowsers.
    QStringList folders{home};
    for (const QString &d : dirs.split(u':', Qt::SkipEmptyParts))
        folders << d;
    return folders;
}

QList<InstalledBrowser> InstalledBrowsers(const QStringList &dataFolders)
{
    QList<InstalledBrowser> browsers;
    QSet<QString> seen;
    for (const QString &folder : dataFolders) {
        const QDir dir(folder + QStringLiteral("/applications"));
        const QStringList files =
            dir.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &file : files) {
            // Only the file name is compared. The name is marked seen before the entry is read, so
            // a hidden or unreadable entry in an earlier folder still hides the same name in a
            // later one.
            if (seen.contains(file))
                continue;
            seen.insert(file);
            const DesktopEntry entry = readDesktopEntry(dir.filePath(file));
            if (entry.webBrowser && !entry.hidden && !entry.browser.name.isEmpty())
                browsers << entry.browser;
        }
    }
    return browsers;
}

QList<InstalledBrowser> InstalledBrowsers()
{
    return InstalledBrowsers(XdgDataFolders());
}

QStringList InstalledBrowserNames(const QStringList &dataFolders)
{
    QStringList names;
    for (const InstalledBrowser &b : InstalledBrowsers(dataFolders))
        names << b.name;
    return names;
}

QStringList InstalledBrowserNames()
{
    return InstalledBrowserNames(XdgDataFolders());
}

BrowserSymbols PruefeWelcheBrowserInstalliert(const QStringList &installedNames, bool edgeProgramFound,
                                              const QString &storedChoice)
{
    BrowserSymbols symbols;
    show(symbols, BrowserSymbol::Standard);
    if (edgeProgramFound)
        show(symbols, BrowserSymbol::Edge);
    for (const QString &name : installedNames) {
        const QString lower = name.toLower();
        // An Internet Explorer entry also shows the Edge symbol.
        if (lower.contains(QStringLiteral("internet explorer"))) {
            show(symbols, BrowserSymbol::InternetExplorer);
            show(symbols, BrowserSymbol::Edge);
        }
        // "chromium" does not contain "chrome", so it is tested separately.
        if (lower.contains(QStringLiteral("chrome")) || lower.contains(QStringLiteral("chromium")))
            show(symbols, BrowserSymbol::Chrome);
        if (lower.contains(QStringLiteral("opera")))
            show(symbols, BrowserSymbol::Opera);
        if (lower.contains(QStringLiteral("safari")))
            show(symbols, BrowserSymbol::Safari);
        if (lower.contains(QStringLiteral("firefox")))
            show(symbols, BrowserSymbol::Firefox);
    }
    // The current choice follows kAllBrowserSymbols order and is set even when that symbol was not
    // found.
    for (BrowserSymbol s : kAllBrowserSymbols) {
        if (storedChoice.contains(BrowserValue(s)))
            symbols.current = s;
    }
    return symbols;
}

BrowserSymbols PruefeWelcheBrowserInstalliert(const Settings &settings)
{
    return PruefeWelcheBrowserInstalliert(InstalledBrowserNames(),
                                          !QStandardPaths::findExecutable(QStringLiteral("microsoft-edge")).isEmpty(),
                                          settings.text(setting::Browser));
}

bool BrowserSymbolClick(Settings &settings, BrowserSymbols &symbols, BrowserSymbol clicked)
{
    // A click on a symbol that is not shown leaves both the setting and the current choice
    // untouched.
    if (!symbols.selectable(clicked))
        return false;
    symbols.current = clicked;
    settings.set(setting::Browser, BrowserValue(clicked));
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
    // Names {"Chromium"} give "chromium", while {"Google Chrome", "Chromium"} give
    // "google-chrome".
    return chromium && !chrome ? QStringLiteral("chromium") : QStringLiteral("google-chrome");
}

namespace {

// The first installed entry whose name, in lower case, contains one of the
// words (tried word by word) and whose Exec line can open the page.
std::optional<QStringList> browserCommand(const QList<InstalledBrowser> &installed, const QStringList &words,
                                          const QString &pagePath)
{
    // The outer loop over words lets a Chrome entry win over a Chromium one. An entry whose Exec
    // line does not expand is passed over for the next match.
    for (const QString &word : words) {
        for (const InstalledBrowser &b : installed) {
            if (!b.name.toLower().contains(word))
                continue;
            if (auto args = ExpandDesktopExec(b, pagePath))
                return args;
        }
    }
    return std::nullopt;
}

Outcome startBrowser(const QList<InstalledBrowser> &installed, const QStringList &words, const QString &fallbackProgram,
                     const QString &pagePath)
{
    // Without a usable entry the fallback command is just the program followed by the page, and
    // the program is then split off from its arguments.
    QStringList args = browserCommand(installed, words, pagePath).value_or(QStringList{fallbackProgram, pagePath});
    const QString program = args.takeFirst();
    return OpenWithShell(ShellRequest::program(program, args));
}

} // namespace

Outcome OpenPageInBrowser(Settings &settings, const QString &pagePath, const QList<InstalledBrowser> &installed)
{
    // The stored choice is matched by containment, not by equality.
    QString choice = settings.text(setting::Browser);
    if (choice.isEmpty()) {
        choice = QStringLiteral("standard");
        settings.set(setting::Browser, choice);
    }
    QStringList names;
    // The names only feed ChromeProgram's fallback choice.
    for (const InstalledBrowser &b : installed)
        names << b.name;
    // The first test that holds decides. The default handler's failure is
    // not reported; a named browser that cannot be started is.
    if (choice.contains(QStringLiteral("standard")))
        OpenDocument(pagePath);
    else if (choice.contains(QStringLiteral("firefox")))
        return startBrowser(installed, {QStringLiteral("firefox")}, QStringLiteral("firefox"), pagePath);
    else if (choice.contains(QStringLiteral("internet explorer")))
        OpenDocument(pagePath); // no such browser on this system
    else if (choice.contains(QStringLiteral("edge")))
        return startBrowser(installed, {QStringLiteral("edge")}, QStringLiteral("microsoft-edge"), pagePath);
    else if (choice.contains(QStringLiteral("chrome")))
        return startBrowser(installed, {QStringLiteral("chrome"), QStringLiteral("chromium")}, ChromeProgram(names),
                            pagePath);
    else
        OpenDocument(pagePath);
    return {};
}

Outcome OpenPageInBrowser(Settings &settings, const QString &pagePath)
{
    // This overload searches the XDG data folders of this computer on every call.
    return OpenPageInBrowser(settings, pagePath, InstalledBrowsers());
}

} // namespace kordavo
