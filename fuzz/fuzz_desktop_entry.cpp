// The desktop entries read for the browser choice: the [Desktop Entry]
// group alone decides, comments and later groups change nothing, and the
// symbols offered follow from the names found.
#include "browser/BrowserChoice.h"
#include "FuzzCheck.h"

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

// Only the name, the web-browser flag and the hidden flag are compared; other fields may differ.
void checkSame(const DesktopEntry &a, const DesktopEntry &b)
{
    FUZZ_CHECK_EQ(a.browser.name, b.browser.name);
    FUZZ_CHECK_EQ(a.webBrowser, b.webBrowser);
    FUZZ_CHECK_EQ(a.hidden, b.hidden);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const DesktopEntry entry = ParseDesktopEntry(bytes);
    FUZZ_CHECK(!entry.browser.name.contains(u'\n'));
    FUZZ_CHECK_EQ(entry.browser.name, entry.browser.name.trimmed());

    // A leading comment line must not change what is parsed.
    checkSame(ParseDesktopEntry("# Kommentar\n" + bytes), entry);
    // A later group whose name holds the browser words, together with a WebBrowser category and
    // Hidden=true, must leave the entry as parsed from the input alone.
    checkSame(ParseDesktopEntry(bytes
                                + "\n[Desktop Action neu]\nName=X firefox chrome\n"
                                  "Categories=WebBrowser;\nHidden=true\n"),
              entry);

    const QStringList names{entry.browser.name};
    // The name found serves as both the installed list and the current value.
    const BrowserSymbols symbols = PruefeWelcheBrowserInstalliert(names, false, entry.browser.name);
    const QString lower = entry.browser.name.toLower();
    // Standard is always selectable, and Firefox, Chrome and Internet Explorer exactly when the
    // lower-cased name holds their words; for example, "Chromium Web" enables Chrome.
    FUZZ_CHECK(symbols.selectable(BrowserSymbol::Standard));
    FUZZ_CHECK_EQ(symbols.selectable(BrowserSymbol::Firefox), lower.contains(QStringLiteral("firefox")));
    FUZZ_CHECK_EQ(symbols.selectable(BrowserSymbol::Chrome),
                  lower.contains(QStringLiteral("chrome")) || lower.contains(QStringLiteral("chromium")));
    FUZZ_CHECK_EQ(symbols.selectable(BrowserSymbol::InternetExplorer),
                  lower.contains(QStringLiteral("internet explorer")));
    for (const BrowserSymbol s : kAllBrowserSymbols) {
        if (symbols.selectable(s))
            FUZZ_CHECK_EQ(symbols.hint(s), BrowserHint(s));
    }
    // A current symbol must have its value within the name.
    if (symbols.current)
        FUZZ_CHECK(entry.browser.name.contains(BrowserValue(*symbols.current)));
    const QString program = ChromeProgram(names);
    // Whatever the names, the Chrome program is one of these two commands.
    FUZZ_CHECK(program == QStringLiteral("google-chrome") || program == QStringLiteral("chromium"));
    return 0;
}
