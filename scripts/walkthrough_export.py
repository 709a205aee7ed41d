"""The exports' walkthrough: one run of Kordavo, driven through the
accessibility bus as a user would drive it through the menus. Exports the
chart picture, the chart plus table picture and the three PDF documents
(each with the patient data at another place) with the real pause lengths,
and leaves the results and screen grabs in OUTDIR.

Run by scripts/walkthrough-export.sh inside scripts/display.sh --atspi:
  walkthrough_export.py PROGRAM_FOLDER MONTH_TABLE PATIENT_FILE OUTDIR
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as at  # noqa: E402

CHART_JPG = "Grafik speichern als  Bilddatei (.jpg)"
BOTH_JPG = "Grafik plus Tabelle speichern als Bilddatei (.jpg)"
DOCUMENTS = [
    # menu item, patient data check box, name of the result
    ("Grafik speichern als PDF-Datei",
     "Unterhalb der Grafik ist noch Platz, Daten dort einfügen.", "6-grafik"),
    ("Tabelle speichern als  PDF-Datei",
     "Daten in eigene Seite oberhalb der Tabelle einfügen.", "7-tabelle"),
    ("Grafik und Tabelle speichern als PDF-Datei",
     "Daten in eigene Seite unterhalb der Tabelle einfügen.", "8-beides"),
]


def accept_file_dialog(app, caption, path):
    """Types the path into the file dialog's name field and accepts it."""
    dlg = at.window(app, title=caption)
    fields = [f for f in at.find_all(dlg, "text") if at._safe(lambda: f.queryEditableText())]
    # The name field is the one labelled with the file name; the others
    # (if any) belong to the folder combo box.
    named = [f for f in fields if "name" in at.name_of(f).lower()]
    field = (named or fields)[-1]
    at.set_text(field, path)
    time.sleep(0.3)
    for caption_of_button in ("Speichern", "&Speichern", "Save", "Öffnen", "&Öffnen", "Open"):
        buttons = at.find_all(dlg, "push button", caption_of_button)
        if buttons:
            at.act(buttons[0])
            break
    else:
        raise at.NotFound("kein Knopf zum Annehmen in " + caption)
    at.no_window(app, title=caption)


def close_message(app, containing, out, grab_name):
    box = at.window(app, containing=containing, timeout=60)
    time.sleep(0.3)
    at.screenshot(os.path.join(out, grab_name + ".png"))
    said = [at.name_of(a) for a in at._walk(box) if containing in at.name_of(a)]
    at.press(box, "OK")
    at.no_window(app, containing=containing)
    return said


def grab_countdown(app, caption, out, name):
    """Reads the progress window's countdown until the closing message
    comes, and grabs the window once while it counts."""
    win = at.window(app, title=caption, timeout=30, in_front=False)
    seen = []
    grabbed = False
    end = time.monotonic() + 30
    while time.monotonic() < end:
        labels = [at.name_of(a) for a in at.find_all(win, "label", visible=False)]
        value = next((l for l in labels if len(l.strip()) <= 3), "")
        if not seen or seen[-1] != value:
            seen.append(value)
        if not grabbed and value.strip().isdigit() and time.monotonic() > end - 29:
            at.screenshot(os.path.join(out, name + ".png"))
            grabbed = True
        try:
            at.window(app, role_names=("alert",), timeout=0)
            break
        except at.NotFound:
            time.sleep(0.25)
    at.log("%s, Countdown: %s" % (caption, " ".join(seen)))
    return seen


def main():
    program, month, patient, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    # The recorder that stands in for the PDF viewer writes here.
    os.environ["KORDAVO_OPENED_LOG"] = os.path.join(out, "geoeffnet.txt")
    proc = subprocess.Popen(["./kordavo"], cwd=program,
                            stdout=open(os.path.join(out, "kordavo.log"), "w"),
                            stderr=subprocess.STDOUT)
    try:
        run(program, month, patient, out)
    except Exception:
        # What was on the screen and on the bus when the walk got stuck.
        at.screenshot(os.path.join(out, "fehler.png"))
        at.dump_windows(at.application("Kordavo", timeout=1))
        raise
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()


def run(program, month, patient, out):
    app = at.application("Kordavo", timeout=30)

    # First start: the user name.
    name_dialog = at.window(app, containing="Geben Sie Ihren Namen ein:")
    at.set_text(at.find(name_dialog, "text"), "Eva")
    at.press(name_dialog, "OK")
    # Then the entry dialog of the new month; it is left without readings.
    entry = at.window(app, title="Eingabe der Kordavomesswerte")
    at.press(entry, "OK / Grafik zeigen")
    # The main window is the only frame; it need not have the focus.
    main_window = at.window(app, role_names=("frame",), in_front=False)
    at.log("Hauptfenster: " + at.name_of(main_window))

    # The month of March 2024.
    at.menu(app, "Datei", "Öffnen", "und als Grafik anzeigen")
    dlg = at.wait_for("Öffnen-Dialog", lambda: [
        w for w in at.find_all(app, "dialog") if at.find_all(w, "push button", "Open")
        or at.find_all(w, "push button", "Öffnen") or at.find_all(w, "push button", "&Öffnen")])[0]
    accept_file_dialog(app, at.name_of(dlg), month)
    at.no_window(app, title=at.name_of(dlg))
    time.sleep(1.5)
    at.screenshot(os.path.join(out, "1-hauptfenster.png"))

    # The chart picture, with the real pauses: the countdown counts.
    at.menu(app, "Datei", CHART_JPG)
    grab_countdown(app, "Grafik speichern", out, "2-fortschritt-grafik")
    said = close_message(app, "Ordner und Name der erstellten Grafik", out, "3-meldung-grafik")
    picture = said[0].split(": ", 1)[1].strip()
    at.log("Bild: " + picture)
    shutil.copy(picture, os.path.join(out, "3-grafik.jpg"))

    # The chart plus table picture, through the table window.
    at.menu(app, "Datei", BOTH_JPG)
    grab_countdown(app, "Grafik plus Tabelle speichern", out, "4-fortschritt-grafik-plus-tabelle")
    close_message(app, "Ordner und Name der erstellten Grafik", out, "4-meldung-grafik-plus-tabelle")
    shutil.copy(picture, os.path.join(out, "5-grafik-plus-tabelle.jpg"))
    close_table_window(app, out, "5-tabellenfenster")

    # The three documents, each with the patient data at another place.
    first = True
    for item, box, name in DOCUMENTS:
        at.menu(app, "Datei", item)
        patient_dialog = at.window(app, title="Patientendaten", timeout=30)
        if first:
            at.press(patient_dialog, "Datei auswählen")
            dlg = at.wait_for("Patientendatei-Dialog", lambda: [
                w for w in at.find_all(app, "dialog")
                if w != patient_dialog and at.name_of(w) != "Patientendaten"])[0]
            accept_file_dialog(app, at.name_of(dlg), patient)
            first = False
        at.check(at.find(patient_dialog, "check box", box))
        time.sleep(0.3)
        at.screenshot(os.path.join(out, name + "-patientendaten.png"))
        at.press(patient_dialog, "OK")
        document = os.path.join(out, name + ".pdf")
        accept_file_dialog(app, "PDF-Erstellung", document)
        at.wait_for(name + ".pdf geöffnet", lambda: os.path.exists(os.environ["KORDAVO_OPENED_LOG"])
                    and document in open(os.environ["KORDAVO_OPENED_LOG"]).read(), 60)
        at.log("Dokument geöffnet: " + document)
        close_table_window(app, out, name + "-tabellenfenster")

    # Nothing temporary stays in the year folder.
    year_folder = os.path.dirname(picture)
    left = sorted(f for f in os.listdir(year_folder) if f.lower().startswith("tmp") or f.startswith("~"))
    if left:
        raise SystemExit("im Jahresordner geblieben: " + ", ".join(left))
    at.log("Jahresordner: " + ", ".join(sorted(os.listdir(year_folder))))


def close_table_window(app, out, grab_name):
    """The table window stays open after its commands; it is closed through
    its own menu, "Datei" - "Beenden"."""
    try:
        table = at.window(app, role_names=("dialog",), containing="Beenden", timeout=3)
    except at.NotFound:
        return
    at.screenshot(os.path.join(out, grab_name + ".png"))
    at.menu(table, "Datei", "Beenden")
    at.no_window(app, role_names=("dialog",), containing="Beenden")


if __name__ == "__main__":
    main()
