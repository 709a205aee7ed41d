"""The actions the window manager (openbox) offers for the windows that
keep their size, read from _NET_WM_ALLOWED_ACTIONS while each window is
open the way a user opens it: the name dialog at the first start, the time
presets from the entry dialog, the six big-button panels, the progress
window of the picture export, the patient data dialog of the PDF export, the
export's choice and the import's preview of the menu "Extras" and, in touch
mode, the keypad. None of them may be resized or maximised; the
panels and the keypad are not minimised either."""

import codecs
import os
import subprocess
import threading
import time

import atspi_driver as at

NO_SIZE = {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}
NO_SIZE_NOR_MINIMISE = NO_SIZE | {"MINIMIZE"}
CHART_JPG = "Grafik speichern als  Bilddatei (.jpg)"

problems = []


def xprop(wid, name):
    env = dict(os.environ, LC_ALL="C")
    out = subprocess.run(["xprop", "-id", wid, "-notype", name], capture_output=True, text=True,
                         env=env).stdout.strip()
    return out.split(" = ", 1)[1] if " = " in out else None


def title_of(wid):
    """The window's title as the window manager shows it (Qt gives a window
    without a caption, the name dialog, the program's name)."""
    raw = xprop(wid, "_NET_WM_NAME")
    if raw is None or not raw.startswith('"'):
        return None
    # xprop writes what is not ASCII as octal escapes of its UTF-8 bytes.
    return codecs.escape_decode(raw[1:-1].encode("ascii"))[0].decode("utf-8")


def allowed_actions(pid, title, timeout=20):
    """The actions of the program's visible window of that title, once the
    window manager has set them."""
    def probe():
        wids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                              capture_output=True, text=True).stdout.split()
        for wid in wids:
            if title_of(wid) != title:
                continue
            actions = xprop(wid, "_NET_WM_ALLOWED_ACTIONS")
            if actions:
                return {a.strip().replace("_NET_WM_ACTION_", "") for a in actions.split(",")}
        return None
    return at.wait_for("Aktionen von %r" % title, probe, timeout)


def judge(pid, title, forbidden, out, close_box=True, actions=None):
    if actions is None:
        actions = allowed_actions(pid, title)
    at.log("%r: %s" % (title, " ".join(sorted(actions))))
    at.screenshot(os.path.join(out, title + ".png"))
    wrong = sorted(actions & forbidden)
    if wrong:
        problems.append("%r bietet %s an" % (title, ", ".join(wrong)))
    needed = {"MOVE", "CLOSE"} if close_box else {"MOVE"}
    if not needed <= actions:
        problems.append("%r bietet %s nicht an" % (title, ", ".join(sorted(needed - actions))))


def close_window(pid, title):
    wids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          capture_output=True, text=True).stdout.split()
    for wid in wids:
        if title_of(wid) == title:
            subprocess.run(["wmctrl", "-i", "-c", wid], check=False)


def scroll_into_view(dialog, control):
    """Pages the dialog's scroll box to the right until the control shows,
    as a user drags the bar."""
    bars = [b for b in at.find_all(dialog, "scroll bar") if at.extents(b)[2] > at.extents(b)[3]]
    for _ in range(10):
        if at._safe(lambda: at.visible_rect(control)[2], 0) > 0:
            return
        if not bars:
            break
        x, y, w, h = at.visible_rect(bars[0])
        at.click_at(x + w - h - 4, y + h // 2)
    raise at.NotFound("nicht sichtbar zu machen: " + at.name_of(control))


def walk(staged, out):
    pid = staged.start("kordavo").pid
    app = at.application("Kordavo", timeout=30)

    name_dialog = at.window(app, containing="Geben Sie Ihren Namen ein:", timeout=30)
    judge(pid, "Kordavo", NO_SIZE, out)
    at.set_text(at.find(name_dialog, "text"), "Eva")
    at.press(name_dialog, "OK")

    entry = at.window(app, title="Eingabe der Kordavomesswerte")
    at.click(at.find(entry, None, "Uhrzeit wählen"))
    presets = at.window(app, title="Auswahl der Uhrzeit")
    judge(pid, "Auswahl der Uhrzeit", NO_SIZE, out, close_box=False)
    at.click(at.find(presets, "push button", "Abbrechen"))
    at.no_window(app, title="Auswahl der Uhrzeit")
    at.press(entry, "In Liste aufnehmen")
    at.wait_for("die Messung in der Liste",
                lambda: at.find_all(at.find(entry, None, "Messwerte"), "list item"))
    at.press(entry, "OK / Grafik zeigen")
    at.no_window(app, title="Eingabe der Kordavomesswerte")

    # The big-button panels, from the chart's popup menu.
    main_window = at.window(app, role_names=("frame",), in_front=False)
    pictures = at.find_all(main_window, "image")
    chart = max(pictures, key=lambda p: at.extents(p)[2] * at.extents(p)[3])
    at.click(chart, button=3)
    # The open popup menu is not on the bus; its three entries all show the
    # main panel, so the keys choose one.
    time.sleep(0.5)
    at.key("Down", "Return")
    main_panel = at.window(app, title="Menü", in_front=False)
    judge(pid, "Menü", NO_SIZE_NOR_MINIMISE, out)
    for button, panel, below in (("Datei", "Datei-Menü", None),
                                 ("Datei öffnen", "Datei-Öffnen-Menü", "Datei-Menü"),
                                 ("Tabelle", "Tabelle-Menü", None),
                                 ("Optionen", "Optionen-Menü", None),
                                 ("Hilfe", "Hilfe-Menü", None)):
        source = at.window(app, title=below, in_front=False) if below else main_panel
        at.press(source, button)
        at.window(app, title=panel, in_front=False)
        judge(pid, panel, NO_SIZE_NOR_MINIMISE, out)
    for panel in ("Hilfe-Menü", "Optionen-Menü", "Tabelle-Menü", "Datei-Öffnen-Menü", "Datei-Menü", "Menü"):
        close_window(pid, panel)
        at.no_window(app, title=panel)

    # The progress window of the chart picture, while it counts down.
    # The menu's command returns only when the picture is saved: the window
    # is watched for from before it is chosen.
    seen = {}

    def watch_for_progress():
        try:
            seen["actions"] = allowed_actions(pid, "Grafik speichern", timeout=60)
        except at.NotFound as missing:
            seen["missing"] = missing
    watch = threading.Thread(target=watch_for_progress)
    watch.start()
    at.menu(app, "Datei", CHART_JPG)
    watch.join()
    if "missing" in seen:
        raise seen["missing"]
    judge(pid, "Grafik speichern", NO_SIZE, out, close_box=False, actions=seen["actions"])
    box = at.window(app, containing="Ordner und Name der erstellten Grafik", timeout=60)
    at.press(box, "OK")

    # The patient data dialog of a PDF document; the document is not made.
    at.menu(app, "Datei", "Grafik speichern als PDF-Datei")
    patient = at.window(app, title="Patientendaten", timeout=30)
    judge(pid, "Patientendaten", NO_SIZE, out)
    at.press(patient, "Keine Daten einfügen")
    at.window(app, title="PDF-Erstellung", timeout=30)
    at.key("Escape")
    at.no_window(app, title="PDF-Erstellung")

    # The windows of the menu "Extras"; nothing is exported or imported.
    at.menu(app, "Extras", "Messwerte als CSV-Datei exportieren...")
    export = at.window(app, title="Messwerte als CSV-Datei exportieren", timeout=30)
    judge(pid, "Messwerte als CSV-Datei exportieren", NO_SIZE, out)
    at.press(export, "Abbrechen")
    sample = os.path.join(staged.work, "app.csv")
    with open(sample, "wb") as f:
        f.write(b"Datum;Uhrzeit;SYS;DIA;Puls\r\n05.03.2024;07:30;132;84;68\r\n")
    at.menu(app, "Extras", "Messwerte aus CSV-Datei importieren...")
    at.window(app, title="CSV-Datei mit Messwerten öffnen", timeout=30)
    at.type_text(sample)
    at.key("Return")
    preview_title = "Vorschau: Messwerte aus einer CSV-Datei übernehmen"
    preview = at.window(app, title=preview_title, timeout=30)
    judge(pid, preview_title, NO_SIZE, out)
    at.press(preview, "Abbrechen")
    at.no_window(app, title=preview_title)
    staged.stop()

    # The keypad, in touch mode, from a tap on the weight.
    pid = staged.start("kordavo", "--touch").pid
    app = at.application("Kordavo", timeout=30)
    at.window(app, role_names=("frame",), in_front=False, timeout=30)
    at.menu(app, "Tabelle", "aktuelle bearbeiten")
    entry = at.window(app, title="Eingabe der Kordavomesswerte")
    weight_box = at.find(entry, "check box", "Das Gewicht eingeben", visible=False)
    scroll_into_view(entry, weight_box)
    at.tap(weight_box)
    at.wait_for("Gewicht an", lambda: weight_box.getState().contains(at.pyatspi.STATE_CHECKED), 5)
    at.tap(at.find(entry, None, "Gewicht"))
    judge(pid, "Eingabe", NO_SIZE_NOR_MINIMISE, out)

    if problems:
        raise AssertionError("\n".join(problems))


if __name__ == "__main__":
    at.run_walkthrough(walk)
