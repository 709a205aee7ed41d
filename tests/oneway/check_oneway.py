#!/usr/bin/env python3
"""Fails when a known second way of doing something comes back.

Each concern has one mechanism (docs/ARCHITECTURE.md, "One way per
concern"). A rule names a pattern that only the old, second way matches and
the files it must not appear in. A rule with `waits_for` set is written but
not yet applied: its mechanism is still being brought in; remove `waits_for`
once the old way is gone.

Usage: check_oneway.py SOURCE_DIR [--all]   (exit 1 and one line per finding)
--all applies the waiting rules too, to see what is still left of them.
"""
import re
import sys
from pathlib import Path

SOURCES = ("*.cpp", "*.h", "*.py", "*.sh", "*.txt", "*.cmake")

RULES = [
    dict(name="one Outcome",
         why="failures and effects travel in common/Outcome.h only",
         files=["**/Outcome.h"], keep=["common/Outcome.h"], pattern=r""),
    dict(name="reading lines are taken apart by SplitReadingLine",
         why="split a reading line in main/data/ReadingLine.cpp only",
         files=["main/data/*.cpp", "main/chart/*.cpp", "main/entry/*.cpp", "main/table/*.cpp",
                "main/csv/CsvImport.cpp", "main/csv/CsvExport.cpp"],
         keep=["main/data/ReadingLine.cpp", "main/data/MonthTable.cpp"],
         pattern=r"\bsplit\(|indexOf\(QStringLiteral\(\"den\"\)\)"),
    dict(name="walkthroughs press controls through the accessibility driver",
         why="scripts/atspi_driver.py click/tap, never fixed pixel positions",
         files=["tests/**/*", "scripts/*"], keep=[],
         pattern=r"xdotool\s+(mousemove|click|mousedown|mouseup)\b"),
    dict(name="one display starter",
         why="scripts/display.sh starts Xvfb, openbox and the AT-SPI bus",
         files=["**/*"], keep=["tests/oneway/check_oneway.py"], pattern=r"atspi-session\.sh"),
    dict(name="libraries through kordavo_library",
         why="kordavo_library applies warnings, AUTOUIC and the include policy",
         files=["**/CMakeLists.txt", "cmake/*.cmake"], keep=["cmake/Warnings.cmake"],
         pattern=r"add_library\(\S+ STATIC"),
    dict(name="tests reach controls by object name",
         why="control<T>(window, name), never a window's ui()",
         files=["tests/**/*.cpp", "tests/**/*.h"], keep=[], pattern=r"\bui\(\)->|->ui\(\)|\.ui\(\)"),
    dict(name="one window centring",
         why="CentreOnScreen (common/ui/ScreenPlacement) places every window",
         files=["main/**/*", "common/**/*", "gallery/**/*", "uninstall/**/*"],
         keep=["common/ui/ScreenPlacement.cpp"],
         pattern=r"\bcentreOnScreen\b|moveCenter\(|\((area|screen|s)\.?\w*\(?\)?\.(width|height)\(\) - frameGeometry\(\)|/ 2 - frameGeometry\(\)"),
    dict(name="kordavo-cli's commands are named in its command table only",
         why="main/cli/CommandTable.cpp makes the help, the argument checks and the dispatch",
         files=["main/cli/**/*"], keep=["main/cli/CommandTable.cpp"],
         pattern=r"\"(grafik|tabelle|html|mittelwerte|bild|pdf|csv-export|csv-import)\"|kordavo-cli (grafik|tabelle|html|mittelwerte|bild|pdf|csv-export|csv-import)\b"),
    dict(name="one main-window layout",
         why="LayOutMainWindow (main/windows/MainWindowLayout) places the main window's parts and decides its height",
         files=["main/**/*"],
         keep=["main/windows/MainWindowLayout.cpp", "main/windows/MainWindowLayout.h"],
         pattern=r"\bheightForVisibleParts\b|\bplaceBelowChart\b|\bMainFormHeight\b|\b(795|549)\b"
                 r"|y\(\) - (15|17|18|20)\)"),
    dict(name="the main window's paint events only paint",
         why="its start-up follows the first expose, centring a size change, the year folder the title",
         files=["main/windows/*"], keep=[], pattern=r"\bFormPaint\b|\bpaintEvent\("),
    dict(name="the commands' timing from the root",
         why="CommandTiming (main/program) pauses, restores the main window and shows the table window soon",
         files=["main/**/*"], keep=["main/program/CommandTiming.cpp", "main/program/CommandTiming.h"],
         pattern=r"\bTabellenAnzeigeTimer\b|mainForm\.MachPause1|&QWidget::showNormal"),
    dict(name="settings through the typed catalogue",
         why="the settings object the composition root passes in",
         files=["main/**/*", "common/**/*", "gallery/**/*", "tests/**/*"],
         keep=["common/SettingsStore.cpp", "common/SettingsStore.h"], pattern=r"\bSettingsStore::"),
    dict(name="a window's next command is a pending command",
         why="the command that opens a window sets its pending command (EntryModel::PendingCommand, "
             "TablePendingRequest), never a flag in AppState",
         files=["main/**/*", "tests/**/*"], keep=[],
         pattern=r"\b(set)?(showTableOnOpen|ShowTableOnOpen|newTableStarted|NewTableStarted)\("),
    dict(name="drawing modes are passed down the drawing",
         why="a DrawMode goes with the drawing (MonthChart::GrafikZeichnen, the redraw function "
             "\"Messwerte\" and \"Mittelwerte\" are given), never a switch in AppState or a look "
             "at who is connected",
         files=["main/**/*", "tests/main/**/*", "bench/**/*"], keep=[],
         pattern=r"isSignalConnected\(|\b(set)?(MeanMode|meanMode|TemplateKept|templateKept|TemplateLoaded|templateLoaded)\(|MonthChart::redrawRequested"),
    dict(name="one remarks path",
         why="the remarks file lies beside its table (RemarksPathFor); the month shown reads and "
             "writes it through AppState::shownRemarksPath",
         files=["main/**/*", "tests/**/*"], keep=["tests/oneway/check_oneway.py"],
         pattern=r"\bremarksPathOfShownMonth\b|u'_'.*QStringLiteral\(\"\.txt\"\)"),
    dict(name="the chart's style is one value",
         why="whoever shows the chart sets its ChartStyle (MonthChart::setStyle), never single switches",
         files=["main/**/*", "tests/**/*", "bench/**/*"], keep=[],
         pattern=r"\b(m_chart|chart|chart\(\))\.weightChartVisible\b|\.setView\(|\.viewSize\(\)|\.viewMaximised\(\)"),
    dict(name="what a drawing found is its facts",
         why="MonthDrawn::facts and MonthChart::lastFacts() hold what the last drawing found; the "
             "chart keeps no result fields that others read or write",
         files=["main/**/*", "tests/**/*", "bench/**/*"], keep=[],
         pattern=r"\b(m_chart|chart|blind|chart\(\))\.(weightHeading|titlePosition|DayEndLines|dailyPoints"
                 r"|weightBand|meanPosition|highestPoint|meanSystolic|meanDiastolic|meanPulse)\b"),
    dict(name="the commands reach the main window through the root",
         why="a command announces that the main window is due to lay itself out (mainWindowLayoutDue); "
             "the composition root connects it, no command holds the main window",
         files=["main/program/*Commands.cpp", "main/program/*Commands.h"], keep=[],
         pattern=r"\bmainForm\.(FormResize|StelleMainformHoeheEin|FormCreate)\(|TmainForm &mainForm"),
    dict(name="the state announces what a window hears",
         why="every AppState signal is connected by the program (its root or a window); a change "
             "nobody hears is read where it is used, not announced",
         signals_of="main/app/AppState.h", files=["main/**/*.cpp"], keep=["main/app/AppState.cpp"]),
]


def matches(path: Path, root: Path, globs):
    rel = path.relative_to(root).as_posix()
    return any(path.match(g) or Path(rel).match(g) for g in globs)


def candidates(root: Path, globs):
    seen = set()
    for g in globs:
        for path in root.glob(g):
            if path in seen or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            if rel.startswith(("build", "node_modules", ".git")):
                continue
            seen.add(path)
            yield path


def unheard_signals(root: Path, rule, keep):
    """The signals declared in a header that no file connects."""
    header = root / rule["signals_of"]
    cls = header.stem
    text = header.read_text(encoding="utf-8", errors="replace")
    block = re.search(r"^signals:\n(.*?)^(private|public|protected)", text, re.S | re.M)
    declared = re.findall(r"void (\w+)\(", block.group(1)) if block else []
    sources = "\n".join(p.read_text(encoding="utf-8", errors="replace")
                        for p in candidates(root, rule["files"]) if p not in keep)
    return [f"{rule['signals_of']}: {rule['name']}: {rule['why']}: {name}" for name in declared
            if not re.search(r"connect\([^;]*&" + cls + r"::" + name + r"\b", sources, re.S)]


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--all"]
    everything = "--all" in sys.argv[1:]
    root = Path(args[0] if args else ".").resolve()
    findings = []
    for rule in RULES:
        if rule.get("waits_for") and not everything:
            continue
        keep = {root / k for k in rule["keep"]}
        if "signals_of" in rule:
            findings += unheard_signals(root, rule, keep)
            continue
        pattern = re.compile(rule["pattern"]) if rule["pattern"] else None
        for path in candidates(root, rule["files"]):
            if path in keep:
                continue
            rel = path.relative_to(root).as_posix()
            if pattern is None:
                findings.append(f"{rel}: {rule['name']}: {rule['why']}")
                continue
            if not any(path.match(s) for s in SOURCES):
                continue
            try:
                text = path.read_text(encoding="utf-8", errors="replace")
            except OSError:
                continue
            for number, line in enumerate(text.splitlines(), 1):
                if pattern.search(line):
                    findings.append(f"{rel}:{number}: {rule['name']}: {rule['why']}: {line.strip()}")
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
