"""Touch mode as a finger uses it: Kordavo started with "--touch", the entry
dialog opened through its menu entry (so it runs modally), every value
entered on the touch keypad with real pointer presses at the visible
centre of each control. The keypad must answer while the entry dialog
runs, open on a tap on a number, stay open on Escape, hand a pending value
back when another field is tapped, go with the entry dialog, and never step
a weight below nothing; no control of either window may lie outside the
screen or over another. The month's table file then holds the reading line
as the entry dialog writes it."""

import datetime
import glob
import os
import time

import atspi_driver as at

ENTRY = "Eingabe der Kordavomesswerte"
KEYPAD = "Eingabe"


def field_text(acc):
    """The text a field shows: its own text, or that of its text part (a
    spin field's number)."""
    for node in [acc] + at.find_all(acc, "text", visible=False):
        text = at._safe(lambda: at.text_of(node))
        if text is not None:
            return text
    return at.name_of(acc)


def wait_text(what, acc, wanted, timeout=10):
    at.wait_for("%s = %r (ist %r)" % (what, wanted, field_text(acc)),
                lambda: field_text(acc) == wanted, timeout)


def gone(title):
    at.wait_for("%r geschlossen" % title, lambda: not at.window_shown(title), 15)


def stays_text(what, acc, wanted, settle=0.8):
    """After the events of a tap have run, the field still shows wanted."""
    time.sleep(settle)
    if field_text(acc) != wanted:
        raise AssertionError("%s: %r statt %r" % (what, field_text(acc), wanted))


def keypad(app, prompt, value):
    """The keypad, once it shows prompt and value."""
    at.wait_for("Tastenfeld sichtbar", lambda: at.window_shown(KEYPAD), 10)
    pad = at.window(app, title=KEYPAD, in_front=False)
    at.find(pad, "label", prompt, timeout=10)
    wait_text("Tastenfeld", at.find(pad, None, "Wert"), value)
    return pad


def tap_times(acc, times):
    for _ in range(times):
        at.tap(acc)


def no_layout_faults(*windows):
    faults = []
    for window in windows:
        faults += at.layout_faults(window)
    if faults:
        raise AssertionError("Anordnung:\n  " + "\n  ".join(faults))


def walk(staged, out):
    staged.start("kordavo", "--touch")
    app = at.application("Kordavo", timeout=30)
    at.first_start(app)
    # The first start's entry dialog must be gone before the next one opens.
    gone(ENTRY)
    width, height = at.screen_size()

    # The entry dialog as users get it: through its menu entry, modally.
    at.menu(app, "Tabelle", "neu erstellen (neuer Monat oder Jahr)")
    entry = at.window(app, title=ENTRY)
    at.wait_for("Eingabedialog füllt den Bildschirm",
                lambda: at.extents(entry)[2] >= width - 2, 10)
    today = datetime.date.today()
    at.find(entry, "label", "Heute ist der %02d.%02d.%d" % (today.day, today.month, today.year))
    if at.find_all(entry, "label", "Label3"):
        raise AssertionError("der Platzhalter \"Label3\" ist zu sehen")

    systolic = at.find(entry, None, "systolisch")
    diastolic = at.find(entry, None, "diastolisch")
    pulse = at.find(entry, None, "Puls/Minute")
    day = at.find(entry, None, "Tag")
    start_systolic = int(field_text(systolic))
    start_pulse = int(field_text(pulse))

    # A tap on the number opens the keypad with the field's value; its
    # buttons answer while the entry dialog runs modally.
    at.tap(systolic)
    pad = keypad(app, "Geben sie den systolischen Kordavomeßwert ein:", str(start_systolic))
    tap_times(at.find(pad, "push button", "Wert erhöhen"), 3)
    wait_text("Tastenfeld", at.find(pad, None, "Wert"), str(start_systolic + 3))
    at.tap(at.find(pad, "push button", "OK"))
    wait_text("systolisch", systolic, str(start_systolic + 3))
    at.wait_for("Tastenfeld geschlossen", lambda: not at.window_shown(KEYPAD), 10)

    # Escape leaves the keypad open on its field; a tap on another field
    # hands the pending value back first.
    at.tap(pulse)
    pad = keypad(app, "Geben Sie den Pulsschlag pro Minute ein:", str(start_pulse))
    at.tap(at.find(pad, "push button", "Wert erhöhen"))
    wait_text("Tastenfeld", at.find(pad, None, "Wert"), str(start_pulse + 1))
    at.key("Escape")
    time.sleep(0.8)
    if not at.window_shown(KEYPAD):
        raise AssertionError("Escape hat das Tastenfeld geschlossen")
    at.tap(day)
    wait_text("Puls/Minute", pulse, str(start_pulse + 1))
    pad = keypad(app, "Geben Sie den Tag ein:", field_text(day))

    no_layout_faults(entry, pad)
    at.screenshot(os.path.join(out, "1-touch-tastenfeld.png"))

    # The reading goes into the list and the file; the keypad goes with the
    # entry dialog.
    time_text = field_text(at.find(entry, None, "Uhrzeit"))
    day_text = field_text(day)
    wanted = b"Morgens den %s.%02d.%d Z=%s s=%d, d=%s, p=%d, Gewicht=0" % (
        day_text.encode(), today.month, today.year, time_text.encode(), start_systolic + 3,
        field_text(diastolic).encode(), start_pulse + 1)
    at.tap(at.find(entry, "push button", "In Liste aufnehmen"))
    at.wait_for("die Messung in der Liste", lambda: any(
        "s=%d" % (start_systolic + 3) in at.name_of(item)
        for item in at.find_all(at.find(entry, None, "Messwerte"), "list item", visible=False)))
    at.tap(at.find(entry, "push button", "OK / Grafik zeigen"))
    gone(ENTRY)
    gone(KEYPAD)  # it goes with the entry dialog

    tables = glob.glob(os.path.join(staged.data_folder(), str(today.year),
                                    "Eva_%02d_%d.tab" % (today.month, today.year)))
    if not tables:
        raise AssertionError("keine Tabelle in " + staged.data_folder())
    lines = open(tables[0], "rb").read().split(b"\r\n")
    if wanted not in lines:
        raise AssertionError("Zeile fehlt: %r in %r" % (wanted, lines))

    # The weight, on the keypad and on the entry dialog's own stepper,
    # never goes below nothing.
    at.menu(app, "Tabelle", "aktuelle bearbeiten")
    entry = at.window(app, title=ENTRY)
    box = at.find(entry, "check box", "Das Gewicht eingeben")
    at.tap(box)
    at.wait_for("Gewichtseingabe an", lambda: box.getState().contains(at.pyatspi.STATE_CHECKED), 5)
    weight = at.find(entry, None, "Gewicht")
    start_weight = field_text(weight)
    if start_weight != "70,5":
        raise AssertionError("Gewicht zu Beginn %r statt '70,5'" % start_weight)
    at.tap(weight)
    pad = keypad(app, "Geben Sie das Gewicht ein:", "70,5")
    value = at.find(pad, None, "Wert")
    down = at.find(pad, "push button", "Wert verringern")
    tap_times(down, 6)
    wait_text("Tastenfeld", value, "10,5")
    at.tap(at.find(pad, "radio button", "1 kg"))
    tap_times(down, 2)
    wait_text("Tastenfeld", value, "8,5")
    at.tap(at.find(pad, "radio button", "10 kg"))
    at.tap(down)
    stays_text("Tastenfeld nach 10 kg weniger", value, "8,5")
    no_layout_faults(entry, pad)
    at.screenshot(os.path.join(out, "2-touch-tastenfeld-gewicht.png"))
    at.tap(at.find(pad, "push button", "OK"))
    wait_text("Gewicht", weight, "8,5")

    at.tap(at.find(entry, "radio button", "10 kg"))
    stepper_down = at.find(entry, "push button", "Gewicht verringern")
    at.tap(stepper_down)
    stays_text("Gewicht nach 10 kg weniger", weight, "8,5")
    at.tap(at.find(entry, "radio button", "1 kg"))
    at.tap(stepper_down)
    wait_text("Gewicht nach 1 kg weniger", weight, "7,5")
    at.tap(at.find(entry, "push button", "OK / Grafik zeigen"))
    gone(ENTRY)


if __name__ == "__main__":
    at.run_walkthrough(walk)
