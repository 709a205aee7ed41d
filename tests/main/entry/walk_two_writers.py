"""Another program writes the month's table while the entry dialog is open,
as a synced data folder or an editor does: the dialog is opened through
"Tabelle > aktuelle bearbeiten", a line for the 5th is appended to the file
from outside, and the user takes in the 2nd with real key presses and
clicks. The file then holds the 1st, the 2nd and the 5th, and the dialog's
list shows all three."""

import datetime
import os
import re

import atspi_driver as at

ENTRY = "Eingabe der Kordavomesswerte"


def retype(dialog, name, text):
    # A double click marks the number, as a user marks it to type over it.
    at.click(at.find(dialog, None, name), count=2)
    at.type_text(text)


def list_items(dialog):
    return [at.name_of(item) for item in at.find_all(at.find(dialog, None, "Messwerte"), "list item")]


def reading_lines(path):
    return [line for line in open(path, "rb").read().split(b"\r\n") if line[:1] in (b"M", b"A")]


def walk(staged, out):
    today = datetime.date.today()
    month = b"%02d.%d" % (today.month, today.year)
    table = os.path.join(staged.data_folder(), str(today.year),
                         "Eva_%02d_%d.tab" % (today.month, today.year))

    staged.start("kordavo")
    app = at.application("Kordavo", timeout=30)
    # Leading up: the first start with the reading of the 1st.
    name_dialog = at.window(app, containing="Geben Sie Ihren Namen ein:", timeout=30)
    at.set_text(at.find(name_dialog, "text"), "Eva")
    at.press(name_dialog, "OK")
    entry = at.window(app, title=ENTRY)
    at.press(entry, "In Liste aufnehmen")
    at.wait_for("die Tabelle mit dem 1.", lambda: os.path.exists(table) and len(reading_lines(table)) == 1)
    at.press(entry, "OK / Grafik zeigen")
    at.no_window(app, title=ENTRY)

    # The dialog through its menu entry, on the month shown.
    at.menu(app, "Tabelle", "aktuelle bearbeiten")
    entry = at.window(app, title=ENTRY)
    at.wait_for("der 1. in der Liste", lambda: len(list_items(entry)) == 1)

    fifth = b"Abends den 05." + month + b" Z=20:00 s=150, d=95, p=80, Gewicht=0"
    with open(table, "ab") as f:
        f.write(fifth + b"\r\n")

    # The day rule puts the leading zero in front of a single digit.
    retype(entry, "Tag", "2")
    at.click(at.find(entry, "push button", "In Liste aufnehmen"))
    at.wait_for("drei Einträge in der Liste", lambda: len(list_items(entry)) == 3)
    at.screenshot(os.path.join(out, "1-liste.png"))

    lines = reading_lines(table)
    days = sorted(re.search(rb"den +(\d\d)\.", line).group(1) for line in lines)
    if days != [b"01", b"02", b"05"]:
        raise AssertionError("Tage in der Tabelle: %r" % lines)
    if fifth not in lines:
        raise AssertionError("die Zeile von außen fehlt: %r" % lines)
    items = list_items(entry)
    if not any(("05." + month.decode()) in item and "s=150" in item for item in items):
        raise AssertionError("der 5. fehlt in der Liste: %r" % items)

    at.click(at.find(entry, "push button", "OK / Grafik zeigen"))
    at.no_window(app, title=ENTRY)
    if fifth not in reading_lines(table):
        raise AssertionError("nach \"OK / Grafik zeigen\" fehlt der 5.: %r" % reading_lines(table))


if __name__ == "__main__":
    at.run_walkthrough(walk)
