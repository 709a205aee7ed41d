/*
 * Drives a headless Chromium for the tests: it builds the flags, loads a copy of a page with a
 * check script put in, reads back the JSON the script leaves in the dumped DOM, takes screenshots,
 * and copies a test's pages to a folder named by an environment variable. checkInChromium writes
 * the copy beside the original page. It then runs Chromium with a throwaway profile folder,
 * deletes the copy and parses the marker element out of the output. chromiumScreenshot uses the
 * same flags without a script, and both runs get slowTool's longer timeout.
 */
#include "support/Chromium.h"

#include "support/TestEnv.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace kordavo::test {

namespace {

// Tool options with a 120000 ms (two minute) timeout, for Chromium's slow start and page runs.
ToolOptions slowTool()
{
    ToolOptions o;
    o.timeoutMs = 120000;
    return o;
}

} // namespace

QStringList chromiumFlags(const QString &profile, const QSize &window)
{
    // The profile folder keeps each run apart from any other Chromium's state; QSize(800, 600)
    // gives "--window-size=800,600".
    return {"--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--user-data-dir=" + profile,
            QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height())};
}

ChromiumCheck checkInChromium(const QString &pagePath, const char *checkScript, const QSize &window, int virtualTimeMs)
{
    ChromiumCheck check;
    QByteArray page = readBytes(pagePath);
    // Only the literal "<head>" tag is searched for; when it is not found, no Chromium is started.
    const qsizetype head = page.indexOf("<head>");
    if (head < 0) {
        check.failure = QStringLiteral("no <head> in the page");
        return check;
    }
    // 6 is the length of "<head>", so the script lands right after the tag, ahead of the page's
    // own head content.
    page.insert(head + 6, checkScript);
    // The copy lives in the page's folder so relative links to scripts and pictures still resolve;
    // "page.html" becomes "check-page.html".
    const QString copy =
        QFileInfo(pagePath).absolutePath() + QStringLiteral("/check-") + QFileInfo(pagePath).fileName();
    writeBytes(copy, page);

    QTemporaryDir profile;
    const ToolRun chromium =
        runTool(QStringLiteral("chromium"),
                chromiumFlags(profile.path(), window) << QStringLiteral("--virtual-time-budget=%1").arg(virtualTimeMs)
                                                      << "--dump-dom" << QUrl::fromLocalFile(copy).toString(),
                slowTool());
    // The copy is removed whatever Chromium's outcome, before the output is looked at.
    QFile::remove(copy);
    // encodeURIComponent leaves no '<' in the payload, so [^<]* takes all of it up to the closing
    // tag.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<pre id=\"kordavo-check\">([^<]*)</pre>")).match(chromium.outText());
    if (!m.hasMatch()) {
        // Only the last 2000 characters of Chromium's error output are kept in the message.
        check.failure = QStringLiteral("no result; chromium said: ") + chromium.err.right(2000);
        return check;
    }
    // Percent-decoding undoes encodeURIComponent; a payload that is not a JSON object yields an
    // empty object, and loaded is still set.
    check.result = QJsonDocument::fromJson(QUrl::fromPercentEncoding(m.captured(1).toLatin1()).toUtf8()).object();
    check.loaded = true;
    return check;
}

void chromiumScreenshot(const QString &pagePath, const QSize &window, const QString &png)
{
    QTemporaryDir profile;
    runTool(QStringLiteral("chromium"),
            chromiumFlags(profile.path(), window) << "--screenshot=" + png << QUrl::fromLocalFile(pagePath).toString(),
            slowTool());
}

QString keepPages(const QString &pagesFolder)
{
    // An unset or empty variable means nothing is copied and an empty string is returned.
    const QString keep = qEnvironmentVariable("KORDAVO_KEEP_PAGES");
    if (keep.isEmpty())
        return {};
    QDir().mkpath(keep);
    // Only plain files directly in pagesFolder are copied; an existing file of the same name is
    // removed first because QFile::copy does not overwrite.
    for (const QString &f : QDir(pagesFolder).entryList(QDir::Files)) {
        QFile::remove(keep + u'/' + f);
        QFile::copy(pagesFolder + u'/' + f, keep + u'/' + f);
    }
    return keep;
}

} // namespace kordavo::test
