"""A reading typed as a user types it, with real keys: the year marked,
cleared with Backspace and typed as 2025, the day typed over as 12, weight
entry switched on with its box and the weight cleared with Delete and
Backspace and typed as 71,5. "In Liste aufnehmen" takes the reading in; the
month's table file of 2025 then holds it with the day 12 and the weight
71,5."""

import datetime
import glob
import os

import atspi_driver as at


def field(dialog, name):
    return at.find(dialog, None, name)


def shows(acc, text):
    at.wait_for("%r in %s" % (text, at.name_of(acc)), lambda: at.text_of(acc) == text, 5)


def walk(staged, out):
    staged.start("kordavo")
    app = at.application("Kordavo", timeout=30)

    name_dialog = at.window(app, containing="Geben Sie Ihren Namen ein:", timeout=30)
    at.click(at.find(name_dialog, "text"))
    at.type_text("Eva")
    at.click(at.find(name_dialog, "push button", "OK"))

    entry = at.window(app, title="Eingabe der Kordavomesswerte")
    weight_box = at.find(entry, "check box", "Das Gewicht eingeben")
    at.click(weight_box)
    at.wait_for("Gewicht an", lambda: weight_box.getState().contains(at.pyatspi.STATE_CHECKED), 5)

    # A double click marks the number (the fields' key filter lets no
    # shortcut through); Backspace clears it, and each digit typed stands.
    year = field(entry, "Jahr")
    at.click(year, count=2)
    at.key("BackSpace")
    shows(year, "")
    at.type_text("2025")
    shows(year, "2025")

    day = field(entry, "Tag")
    at.click(day, count=2)
    at.type_text("12")
    shows(day, "12")

    # The weight cleared from wherever the click put the caret.
    weight = field(entry, "Gewicht")
    at.click(weight)
    at.key(*(["Delete"] * 6 + ["BackSpace"] * 6))
    shows(weight, "")
    at.type_text("71,5")
    shows(weight, "71,5")
    at.screenshot(os.path.join(out, "1-getippt.png"))

    at.click(at.find(entry, "push button", "In Liste aufnehmen"))
    at.wait_for("die Messung in der Liste", lambda: any(
        "Gewicht=71,5" in at.name_of(item) for item in at.find_all(field(entry, "Messwerte"), "list item")))
    at.screenshot(os.path.join(out, "2-aufgenommen.png"))
    at.click(at.find(entry, "push button", "OK / Grafik zeigen"))
    at.no_window(app, title="Eingabe der Kordavomesswerte")

    month = datetime.date.today().month
    tables = glob.glob(os.path.join(staged.data_folder(), "2025", "Eva_%02d_2025.tab" % month))
    if not tables:
        raise AssertionError("keine Tabelle von 2025 in " + staged.data_folder())
    lines = open(tables[0], "rb").read().split(b"\r\n")
    readings = [line for line in lines if b" den " in line]
    if len(readings) != 1:
        raise AssertionError("eine Messung erwartet: %r" % lines)
    wanted = b"Morgens den 12.%02d.2025 " % month
    if not readings[0].startswith(wanted) or not readings[0].endswith(b", Gewicht=71,5"):
        raise AssertionError("Zeile %r, erwartet %r ... Gewicht=71,5" % (readings[0], wanted))


if __name__ == "__main__":
    at.run_walkthrough(walk)
