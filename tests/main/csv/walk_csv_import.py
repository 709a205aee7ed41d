"""Readings of a monitor's app taken in as a user takes them: after a first
start, "Extras" > "Messwerte aus CSV-Datei importieren..." is clicked, the
file's path typed into the file dialog, the preview read and "Übernehmen"
pressed; the month's table then holds the readings as the entry dialog
writes them and the main window shows that month's chart."""

import os

import atspi_driver as at

# An export in the shape an English app writes it: AM/PM times, units in
# the header, a column Kordavo does not use.
SAMPLE = (b"Date,Time,Systolic (mmHg),Diastolic (mmHg),Pulse (bpm),Notes\n"
          b"3/4/2024,7:05 AM,128,82,66,\n"
          b"3/4/2024,8:50 PM,122,79,70,after a walk\n"
          b"3/5/2024,7:10 AM,135,86,71,\n"
          b"3/5/2024,9:02 PM,126,80,69,\n"
          b"3/6/2024,6:55 AM,131,84,67,\n"
          b"3/6/2024,9:15 PM,301,80,69,typo\n")

EXPECTED = [
    b"Morgens den 04.03.2024 Z=07:05 s=128, d=82, p=66, Gewicht=0",
    b"Abends den 04.03.2024 Z=20:50 s=122, d=79, p=70, Gewicht=0",
    b"Morgens den 05.03.2024 Z=07:10 s=135, d=86, p=71, Gewicht=0",
    b"Abends den 05.03.2024 Z=21:02 s=126, d=80, p=69, Gewicht=0",
    b"Morgens den 06.03.2024 Z=06:55 s=131, d=84, p=67, Gewicht=0",
]

PREVIEW = "Vorschau: Messwerte aus einer CSV-Datei übernehmen"


def walk(staged, out):
    sample = os.path.join(staged.work, "blutdruck-app.csv")
    with open(sample, "wb") as f:
        f.write(SAMPLE)

    staged.start("kordavo")
    app = at.application("Kordavo", timeout=30)
    main = at.first_start(app)

    # The menu as a user opens it: a click on "Extras", then on the entry.
    at.click(at.find(main, "menu item", "Extras"))
    at.click(at.find(app, "menu item", "Messwerte aus CSV-Datei importieren..."))
    files = at.window(app, title="CSV-Datei mit Messwerten öffnen")
    # The file dialog's name field has the focus.
    at.type_text(sample)
    at.key("Return")

    preview = at.window(app, title=PREVIEW)
    table = at.find(preview, "table", "Vorschau")
    at.wait_for("die Zeilen der Vorschau", lambda: any(
        at.name_of(c) == "wird übernommen" for c in at.find_all(table, "table cell")))
    results = [at.name_of(c) for c in at.find_all(table, "table cell", visible=False)
               if at.name_of(c).startswith(("wird", "nicht", "schon"))]
    if results.count("wird übernommen") != 5 or not any(
            r.startswith("nicht übernommen: Systolisch 301") for r in results):
        raise AssertionError("Vorschau: %r" % results)
    at.find(preview, "label", "Nicht verwendete Spalten: Notes")
    at.screenshot(os.path.join(out, "1-vorschau.png"))
    if os.path.exists(os.path.join(staged.data_folder(), "2024", "Eva_03_2024.tab")):
        raise AssertionError("die Vorschau hat schon geschrieben")

    at.click(at.find(preview, "push button", "Übernehmen"))
    done = at.window(app, containing="5 Messwerte wurden übernommen")
    at.screenshot(os.path.join(out, "2-meldung.png"))
    at.click(at.find(done, "push button", "OK"))
    at.no_window(app, containing="5 Messwerte wurden übernommen")

    table_file = os.path.join(staged.data_folder(), "2024", "Eva_03_2024.tab")
    at.wait_for("die Tabelle März 2024", lambda: os.path.exists(table_file), 10)
    lines = open(table_file, "rb").read().split(b"\r\n")
    if lines[:2] != [b"[Personendaten]", b"BenutzerName=Eva"] or lines[8:-1] != EXPECTED:
        raise AssertionError("Tabelle: %r" % lines)
    at.window(app, role_names=("frame",), in_front=False)
    at.screenshot(os.path.join(out, "3-grafik.png"))


if __name__ == "__main__":
    at.run_walkthrough(walk)
