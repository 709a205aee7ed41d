// The staged Kordavo under Xvfb with a window manager, where a window has a
// frame and a title bar: the main window's heights are outer heights, it is
// centred on the screen, and dragging its border does not resize it.
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "support/Tools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// Runs on a display of its own (displayScript: Xvfb with openbox), starts
// the program and writes one line per measurement of the main
// window once it holds still: "x y width height left right top bottom",
// the inside of the window on the screen and the frame's extents. The
// second is taken after the window was asked to take another size, as a
// drag of its border does. The exit code is 0, or 90+ when something went
// wrong.
const char *kScript = R"script(
set -u
"$PROGRAM" >/dev/null 2>"$WORK/program.log" &
app=$!
w=$(timeout 60 xdotool search --sync --onlyvisible --name "^Kordavomesswerte" | head -n 1)
[ -n "$w" ] || { kill $app 2>/dev/null; exit 91; }
measure() {
  local info extents line last=""
  for i in $(seq 1 100); do
    info=$(xwininfo -id "$w")
    extents=$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    line="$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p') \
$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p') \
$(echo "$info" | sed -n 's/^ *Width: *//p') $(echo "$info" | sed -n 's/^ *Height: *//p') $extents"
    [ -n "$extents" ] && [ "$line" = "$last" ] && break
    last="$line"
    sleep 0.3
  done
  echo "$line"
}
measure
xdotool windowsize "$w" 900 700
sleep 1
measure
wmctrl -i -c "$w" >/dev/null 2>&1
for i in $(seq 1 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill $app 2>/dev/null
exit 0
)script";

struct Measure {
    int x = 0, y = 0, width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    int outerWidth() const { return width + left + right; }
    int outerHeight() const { return height + top + bottom; }
};

std::optional<Measure> parse(const QString &line)
{
    const QStringList v = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (v.size() != 8)
        return std::nullopt;
    Measure m;
    int *fields[] = {&m.x, &m.y, &m.width, &m.height, &m.left, &m.right, &m.top, &m.bottom};
    for (int i = 0; i < 8; ++i)
        *fields[i] = v.at(i).toInt();
    return m;
}

TEST(MainWindowOnADisplay, OuterHeightCentredAndASingleBorder)
{
    const bool required = qEnvironmentVariable("KORDAVO_REQUIRE_TOOLS") == QStringLiteral("1");
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            if (required)
                FAIL() << tool << " is required (KORDAVO_REQUIRE_TOOLS=1)";
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    test::TestEnv env;
    StartupDecision(test::storedSettings(), env.programFolder());
    test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
    // Weight chart and remarks shown: the full height.
    test::storedSettings().set(StringSetting("FarbkurveGewichtAnzeigen"), QStringLiteral("1"));
    test::storedSettings().set(StringSetting("BemerkungenAnzeigen"), QStringLiteral("1"));
    const QString program = test::stageDir() + QStringLiteral("/kordavo");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

    QProcess run;
    run.setWorkingDirectory(env.programFolder());
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.remove(QStringLiteral("QT_QPA_PLATFORM"));
    pe.remove(QStringLiteral("KORDAVO_SCREEN")); // the sizes below are for 1280 x 1024
    pe.insert(QStringLiteral("XDG_CONFIG_HOME"), env.path(QStringLiteral("cfg")));
    pe.insert(QStringLiteral("PROGRAM"), program);
    pe.insert(QStringLiteral("WORK"), env.root());
    run.setProcessEnvironment(pe);
    run.start(test::displayScript(), {QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript)});
    ASSERT_TRUE(run.waitForFinished(240000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString()
                                 << test::readBytes(env.path(QStringLiteral("program.log"))).toStdString();
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    for (const QString &line : lines) {
        const auto m = parse(line);
        ASSERT_TRUE(m) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        // The window manager gave it a frame and a title bar.
        EXPECT_GT(m->top, 0);
        EXPECT_EQ(m->width, 574);
        EXPECT_EQ(m->outerHeight(), 795);
        EXPECT_EQ(m->x - m->left, 1280 / 2 - m->outerWidth() / 2);
        EXPECT_EQ(m->y - m->top, 1024 / 2 - m->outerHeight() / 2);
    }
}

} // namespace
