"""A first start as a user makes it, with real keys and pointer presses:
the user name typed, the morning reading typed into the entry dialog,
"In Liste aufnehmen" and "OK / Grafik zeigen" pressed; the month's table
file then holds the reading line as the entry dialog writes it."""

import datetime
import glob
import os

import atspi_driver as at


def field(dialog, name):
    return at.find(dialog, None, name)


def retype(dialog, name, text):
    # A double click marks the number, as a user marks it to type over it
    # (the fields' key filter lets no shortcut through).
    at.click(field(dialog, name), count=2)
    at.type_text(text)


def walk(staged, out):
    staged.start("kordavo")
    app = at.application("Kordavo", timeout=30)

    name_dialog = at.window(app, containing="Geben Sie Ihren Namen ein:", timeout=30)
    at.click(at.find(name_dialog, "text"))
    at.type_text("Eva")
    at.click(at.find(name_dialog, "push button", "OK"))

    entry = at.window(app, title="Eingabe der Kordavomesswerte")
    for box in ("M2", "M3", "M4"):
        check = at.find(entry, "check box", box)
        at.click(check)
        at.wait_for("%s aus" % box, lambda: not check.getState().contains(at.pyatspi.STATE_CHECKED), 5)
    retype(entry, "systolisch", "132")
    retype(entry, "diastolisch", "84")
    retype(entry, "Puls/Minute", "68")
    at.click(at.find(entry, "push button", "In Liste aufnehmen"))
    at.wait_for("die Messung in der Liste", lambda: any(
        "s=132" in at.name_of(item) for item in at.find_all(field(entry, "Messwerte"), "list item")))
    at.screenshot(os.path.join(out, "1-eingabe.png"))
    at.click(at.find(entry, "push button", "OK / Grafik zeigen"))
    at.no_window(app, title="Eingabe der Kordavomesswerte")
    at.screenshot(os.path.join(out, "2-grafik.png"))

    today = datetime.date.today()
    tables = glob.glob(os.path.join(staged.data_folder(), str(today.year),
                                    "Eva_%02d_%d.tab" % (today.month, today.year)))
    if not tables:
        raise AssertionError("keine Tabelle in " + staged.data_folder())
    lines = open(tables[0], "rb").read().split(b"\r\n")
    wanted = b"Morgens den 01.%02d.%d Z=07:30 s=132, d=84, p=68, Gewicht=0" % (today.month, today.year)
    if wanted not in lines:
        raise AssertionError("Zeile fehlt: %r in %r" % (wanted, lines))


if __name__ == "__main__":
    at.run_walkthrough(walk)
