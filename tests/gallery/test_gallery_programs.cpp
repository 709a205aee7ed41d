// The staged programs as they are installed: the model library links no
// widgets, and real runs under Xvfb with a window manager - a start that
// shows the window and is closed, and a start that ends with its message -
// leave the settings file byte for byte as it was.
#include "GalleryFixture.h"
#include "common/Settings.h"
#include "support/TestSettings.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

TEST(GalleryPrograms, TheRulesLibraryLinksNoWidgets)
{
    // The tool that writes the installation files links the rules library
    // and nothing of the windows.
    KORDAVO_REQUIRE_TOOLS("ldd");
    const ToolRun ldd = runTool("ldd", {QStringLiteral(GALLERY_FILES_TOOL)});
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err.toStdString();
    const QString libs = ldd.outText();
    EXPECT_TRUE(libs.contains("libQt6Gui")) << libs.toStdString();
    EXPECT_FALSE(libs.contains("libQt6Widgets")) << libs.toStdString();
}

// Runs on a display of its own (displayScript: Xvfb with openbox), waits
// for a window with the title, presses keys in it and waits for the program
// to end. The script's exit code is the program's, or 90+ when something
// else went wrong.
const char *kRunScript = R"script(
set -u
"$PROGRAM" >/dev/null 2>"$WORK/program.log" &
app=$!
started=$SECONDS
w=$(timeout 60 xdotool search --sync --onlyvisible --name "$TITLE" 2>"$WORK/xdotool.log" | head -n 1)
if [ -z "$w" ]; then
  echo "display $DISPLAY after $((SECONDS - started)) s; program running: $(kill -0 $app 2>/dev/null && echo yes || echo no)" >&2
  cat "$WORK/xdotool.log" >&2
  for x in $(xdotool search --name . 2>/dev/null); do echo "window: $(xdotool getwindowname $x)" >&2; done
  kill $app 2>/dev/null; exit 91
fi
echo "window after $SECONDS s" >&2
started=$SECONDS
# The keys go to the window once it is active; should the window manager
# not have made it so, they are pressed again.
for attempt in $(seq 1 6); do
  timeout 10 xdotool windowactivate --sync "$w" >/dev/null 2>&1 || xdotool windowfocus "$w" >/dev/null 2>&1
  xdotool key --clearmodifiers $KEYS
  for i in $(seq 1 50); do kill -0 $app 2>/dev/null || break 2; sleep 0.1; done
done
# On a machine under heavy load the window manager has been seen to drop the
# keys; the close request it is asked for directly ends the window the same
# way its title bar button would.
if kill -0 $app 2>/dev/null; then
  echo "keys not taken after $((SECONDS - started)) s; asking the window manager to close" >&2
  for attempt in $(seq 1 12); do
    wmctrl -i -c "$w" >/dev/null 2>&1
    for i in $(seq 1 50); do kill -0 $app 2>/dev/null || break 2; sleep 0.1; done
  done
fi
if kill -0 $app 2>/dev/null; then
  echo "still running $((SECONDS - started)) s after the keys" >&2
  for x in $(xdotool search --onlyvisible --name . 2>/dev/null); do echo "window: $(xdotool getwindowname $x)" >&2; done
  kill $app; exit 92
fi
wait $app
)script";

struct RunCase {
    const char *name;
    const char *program;
    bool withUser;
    const char *title; // the window to wait for
    const char *keys;  // what is pressed in it
};

class StagedRun : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(StagedRun, EndsCleanlyAndLeavesTheSettingsAlone)
{
    const RunCase &c = GetParam();
    KORDAVO_REQUIRE_TOOLS("Xvfb", "openbox", "xdotool", "wmctrl");
    QMap<QString, QString> settings = {{"GalerieVerzeichnisName", "Kordavo-Daten-Galerie"}};
    if (c.withUser)
        settings.insert("BenutzerName", "Max Mustermann");
    GalleryEnv g(settings);
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2014", "Februar_2014_Max_Mustermann.jpg");
    test::storedSettings().set(setting::InstallOrt, g.programFolder());
    const auto before = g.settingsSnapshot();
    const QString program = stagedProgram(QString::fromLatin1(c.program));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();

    ToolOptions underXvfb;
    underXvfb.workingFolder = g.programFolder();
    underXvfb.timeoutMs = 280000;
    underXvfb.environment = [&](QProcessEnvironment &env) {
        env.remove("QT_QPA_PLATFORM");
        env.remove("KORDAVO_SCREEN");
        env.insert("XDG_CONFIG_HOME", g.env.path("cfg"));
        env.insert("PROGRAM", program);
        env.insert("TITLE", QString::fromUtf8(c.title));
        env.insert("KEYS", QString::fromLatin1(c.keys));
        env.insert("WORK", g.env.root());
    };
    const ToolRun run = runTool(displayScript(), {"bash", "-c", kRunScript}, underXvfb);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << readBytes(g.env.path("program.log")).toStdString();
    EXPECT_EQ(g.settingsSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StagedRun,
    ::testing::Values(RunCase{"BildoroClosed", "bildoro", true, "^Erstellt die Galerie$", "alt+F4"},
                      RunCase{"BildoroWithoutUserName", "bildoro", false, "^Information$", "Return"},
                      RunCase{"NimboraClosed", "nimbora", true, "^Erstellt die Cloud-Galerie$", "alt+F4"}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
