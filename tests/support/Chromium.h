#pragma once
// Pages judged by a real headless Chromium.
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kordavo::test {

struct ChromiumCheck {
    bool loaded = false;
    QString failure;    // why there is no result
    QJsonObject result; // what the check script recorded
};

// Chromium's flags for a headless run with a profile of its own.
QStringList chromiumFlags(const QString &profile, const QSize &window);

// Loads a copy of the page, with checkScript inserted after <head>, beside
// the page (so it loads the same scripts and pictures), and gives back what
// the script recorded. The script ends by appending
//   <pre id="kordavo-check">encodeURIComponent(JSON.stringify(result))</pre>
// to the body. virtualTimeMs is the page's time for its timers and drawing.
ChromiumCheck checkInChromium(const QString &pagePath, const char *checkScript, const QSize &window, int virtualTimeMs);

// A screenshot of the page as Chromium shows it in a window of that size.
void chromiumScreenshot(const QString &pagePath, const QSize &window, const QString &png);

// KORDAVO_KEEP_PAGES=<folder> keeps a test's pages for a look by hand: the
// files of pagesFolder are copied there. Gives that folder, or an empty
// string when nothing is to be kept.
QString keepPages(const QString &pagesFolder);

} // namespace kordavo::test
