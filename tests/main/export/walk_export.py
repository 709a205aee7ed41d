"""The exports as a user makes them, through the menus and dialogs of the
staged Kordavo with the real pauses: the chart picture (Escape pressed
while it counts down leaves the progress window in place), the chart plus
table picture, and the three documents, each with an 80-line patient data
file at another place. The check boxes, buttons and the document's name
are clicked and typed as a user does. Real clients judge the results:
djpeg the pictures, qpdf and pdftotext the documents, which hold all 80
lines in their order; the pages are rendered into the output folder to be
looked at. A name with a dot in it still gives a ".pdf" document."""

import os
import subprocess
import time

import atspi_driver as at

CHART_JPG = "Grafik speichern als  Bilddatei (.jpg)"
BOTH_JPG = "Grafik plus Tabelle speichern als Bilddatei (.jpg)"
PATIENT_LINES = 80
DOCUMENTS = [
    # menu item, patient data check box, name typed into the save dialog,
    # the document that results
    ("Grafik speichern als PDF-Datei",
     "Unterhalb der Grafik ist noch Platz, Daten dort einfügen.", "6-grafik", "6-grafik.pdf"),
    ("Tabelle speichern als  PDF-Datei",
     "Daten in eigene Seite oberhalb der Tabelle einfügen.", "7-tabelle.pdf", "7-tabelle.pdf"),
    ("Grafik und Tabelle speichern als PDF-Datei",
     "Daten in eigene Seite unterhalb der Tabelle einfügen.", "8-beides Dr. Eva", "8-beides Dr. Eva.pdf"),
]
ACCEPT = ("Speichern", "&Speichern", "Save", "&Save", "Öffnen", "&Öffnen", "Open", "&Open")


def write_cp1252(path, text):
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1252"))


def write_month(folder):
    """Four readings on every day of March 2024, with remarks."""
    lines = ["[Personendaten]", "BenutzerName=Eva", "Datum=März 2024",
             "1M=1", "2M=1", "3M=1", "4M=1", ""]
    slots = ["Morgens", "Messung2", "Messung3", "Abends"]
    for day in range(1, 32):
        for k, slot in enumerate(slots):
            i = day * 4 + k
            lines.append("%s den %02d.03.2024 Z=%02d:%02d s=%d, d=%d, p=%d, Gewicht=%s" % (
                slot, day, 7 + 4 * k, (i * 7) % 60, 115 + i % 40, 70 + i % 25, 55 + i % 30,
                "%d,%d" % (72 + i % 6, i % 10) if k == 0 else "0"))
    os.makedirs(folder, exist_ok=True)
    write_cp1252(os.path.join(folder, "Eva_03_2024.tab"), "\n".join(lines) + "\n")
    write_cp1252(os.path.join(folder, "Eva_03_2024.txt"),
                 "Morgens vor dem Frühstück gemessen.\nAb dem 12. neue Tabletten (abends).\n")
    return os.path.join(folder, "Eva_03_2024.tab")


def patient_line(n):
    return "Zeile%02d Patientin Eva Müller, Blutdruckmittel morgens und abends" % n


def file_dialog(app, title=None):
    """The file dialog in front: by its title, or any dialog with a button
    that accepts."""
    if title is not None:
        return at.window(app, title=title, timeout=30)
    return at.wait_for("Dateidialog", lambda: [
        w for w in at.find_all(app, "dialog")
        if any(at.find_all(w, "push button", c) for c in ACCEPT)], 30)[0]


def name_field(dlg):
    fields = [f for f in at.find_all(dlg, "text") if at._safe(lambda: f.queryEditableText())]
    named = [f for f in fields if "name" in at.name_of(f).lower()]
    return (named or fields)[-1]


def accept_button(dlg):
    for caption in ACCEPT:
        buttons = at.find_all(dlg, "push button", caption)
        if buttons:
            return buttons[0]
    raise at.NotFound("kein Knopf zum Annehmen in " + at.name_of(dlg))


def open_file(app, path):
    """Leads up to the path under test: the file is named and the dialog
    accepted through the bus."""
    dlg = file_dialog(app)
    at.set_text(name_field(dlg), path)
    time.sleep(0.3)
    at.act(accept_button(dlg))
    at.no_window(app, title=at.name_of(dlg))


def save_as(app, caption, name):
    """Types the name into the save dialog, as a user does, and clicks the
    button that saves."""
    dlg = file_dialog(app, caption)
    field = name_field(dlg)
    for attempt in range(3):
        at.click(field)
        at.key("ctrl+a")
        at.type_text(name)
        # A key lost on a busy machine is typed again, as a user would.
        try:
            at.wait_for("der Name im Feld", lambda: at.text_of(field) == name, 5)
            break
        except at.NotFound:
            at.log("im Feld steht %r statt %r" % (at.text_of(field), name))
    else:
        raise at.NotFound("der Name %r im Feld" % name)
    at.click(accept_button(dlg))
    at.no_window(app, title=caption)


def click_ok(app, containing, out, grab):
    box = at.window(app, containing=containing, timeout=60)
    time.sleep(0.3)
    at.screenshot(os.path.join(out, grab + ".png"))
    said = [at.name_of(a) for a in at._walk(box) if containing in at.name_of(a)]
    at.click(at.find(box, "push button", "OK"))
    at.no_window(app, containing=containing)
    return said


def chart_picture(app, out):
    """The chart picture with its real pauses; Escape is pressed as soon as
    the progress window shows, and the window stays until the work is
    done."""
    at.menu(app, "Datei", CHART_JPG)
    progress = at.window(app, title="Grafik speichern", timeout=30, in_front=False)
    # The window gets the keys as a user gives them to it: a click into it.
    at.click(at.find(progress, "text", visible=False))
    at.key("Escape")
    time.sleep(0.5)
    saved = at._safe(lambda: at.window(app, containing="Ordner und Name der erstellten Grafik",
                                       timeout=0), None)
    if not at.showing(progress) and saved is None:
        raise AssertionError("Escape hat das Fortschrittsfenster mitten im Speichern geschlossen")
    at.screenshot(os.path.join(out, "2-fortschritt-nach-escape.png"))
    said = click_ok(app, "Ordner und Name der erstellten Grafik", out, "3-meldung-grafik")
    picture = said[0].split(": ", 1)[1].strip()
    at.log("Bild: " + picture)
    return picture


def check_picture(picture, out, name):
    data = open(picture, "rb").read()
    if b"Kordavo-Benutzer: Eva" not in data[:4096]:
        raise AssertionError("das Bild nennt seinen Benutzer nicht: " + picture)
    subprocess.run(["djpeg", "-outfile", os.path.join(out, name + ".ppm"), picture], check=True)
    subprocess.run(["convert", os.path.join(out, name + ".ppm"), os.path.join(out, name + ".png")], check=True)
    os.remove(os.path.join(out, name + ".ppm"))


def close_table_window(app):
    """The table window stays open after its commands; it is closed through
    its own menu, "Datei" - "Beenden"."""
    try:
        at.window(app, role_names=("dialog",), containing="Beenden", timeout=3)
    except at.NotFound:
        return
    table = at.window(app, role_names=("dialog",), containing="Beenden")
    at.menu(table, "Datei", "Beenden")
    at.no_window(app, role_names=("dialog",), containing="Beenden")


def document(app, out, item, box, typed, first):
    at.menu(app, "Datei", item)
    patient = at.window(app, title="Patientendaten", timeout=30)
    if first:
        at.click(at.find(patient, "push button", "Datei auswählen"))
        open_file(app, os.path.join(out, "Patientendaten.txt"))
    check = at.find(patient, "check box", box)
    if not check.getState().contains(at.pyatspi.STATE_CHECKED):
        at.click(check)
    at.wait_for("Häkchen an " + box, lambda: check.getState().contains(at.pyatspi.STATE_CHECKED), 5)
    at.screenshot(os.path.join(out, "patientendaten-" + typed.split(".")[0] + ".png"))
    at.click(at.find(patient, "push button", "OK"))
    save_as(app, "PDF-Erstellung", os.path.join(out, typed))


def check_document(pdf, out, name):
    subprocess.run(["qpdf", "--check", pdf], check=True, stdout=subprocess.DEVNULL)
    text = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    found = [" ".join(line.split()) for line in text.splitlines() if line.strip().startswith("Zeile")]
    wanted = [patient_line(n) for n in range(1, PATIENT_LINES + 1)]
    if found != wanted:
        raise AssertionError("%s: %d Zeilen gelesen, erwartet %d in ihrer Reihenfolge; erste Abweichung: %r"
                             % (pdf, len(found), len(wanted),
                                next(((f, w) for f, w in zip(found + [None] * 99, wanted) if f != w), None)))
    subprocess.run(["pdftoppm", "-r", "60", "-png", pdf, os.path.join(out, name + "-seite")], check=True)
    at.log("%s: alle %d Zeilen in ihrer Reihenfolge" % (os.path.basename(pdf), PATIENT_LINES))


def walk(staged, out):
    month = write_month(os.path.join(staged.data_folder(), "2024"))
    write_cp1252(os.path.join(out, "Patientendaten.txt"),
                 "\n".join(patient_line(n) for n in range(1, PATIENT_LINES + 1)) + "\n")
    for f in os.listdir(out):
        if f.endswith(".pdf") or f.endswith(".png") or f.endswith(".jpg"):
            os.remove(os.path.join(out, f))
    # The desktop's opener is a recorder here, not a PDF viewer.
    opener = at.OpenRecorder(staged)
    staged.start("kordavo", extra_env=opener.env())
    app = at.application("Kordavo", timeout=30)
    at.first_start(app, "Eva")

    at.menu(app, "Datei", "Öffnen", "und als Grafik anzeigen")
    open_file(app, month)
    time.sleep(1.5)
    at.screenshot(os.path.join(out, "1-hauptfenster.png"))

    picture = chart_picture(app, out)
    check_picture(picture, out, "3-grafik")

    at.menu(app, "Datei", BOTH_JPG)
    at.window(app, title="Grafik plus Tabelle speichern", timeout=60, in_front=False)
    click_ok(app, "Ordner und Name der erstellten Grafik", out, "4-meldung-grafik-plus-tabelle")
    check_picture(picture, out, "5-grafik-plus-tabelle")
    close_table_window(app)

    for i, (item, box, typed, result) in enumerate(DOCUMENTS):
        document(app, out, item, box, typed, i == 0)
        pdf = os.path.join(out, result)
        at.wait_for(result + " geöffnet", lambda: pdf in opener.paths(), 90)
        check_document(pdf, out, result.split(".")[0].split(" ")[0])
        close_table_window(app)
    if os.path.exists(os.path.join(out, "8-beides Dr. Eva")):
        raise AssertionError("ein Dokument ohne .pdf")

    year_folder = os.path.dirname(picture)
    left = sorted(f for f in os.listdir(year_folder) if f.lower().startswith("tmp") or f.startswith("~"))
    if left:
        raise AssertionError("im Jahresordner geblieben: " + ", ".join(left))


if __name__ == "__main__":
    at.run_walkthrough(walk)
