"""Kordavo started twice by the same user, as with a double click too many:
the second start ends at once with exit code 0 and opens no window, and the
first program comes to the front from behind another window (with the
entry dialog above the main window while it is open). A program that was
killed (as by a crash) does not keep the next start from showing its main
window."""

import os
import subprocess

import atspi_driver as at

MAIN = "Kordavomesswerte"
ENTRY = "Eingabe der Kordavomesswerte"


def kordavo_of(pid, timeout=30):
    """The Kordavo on the accessibility bus that belongs to process pid."""
    def probe():
        desktop = at.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = at._safe(lambda: desktop.getChildAtIndex(i))
            if app is not None and at.name_of(app) == "Kordavo" \
                    and at._safe(lambda: app.get_process_id()) == pid:
                return app
        return None
    return at.wait_for("Kordavo mit Prozess %d" % pid, probe, timeout)


def active_window_name():
    r = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else ""


def frames(app):
    return [w for w in at.find_all(app, "frame", visible=False) if at.name_of(w).startswith(MAIN)]


def second_start_from_behind(staged, app, in_front, out, shot):
    """Another program's window covers Kordavo; a second start must end at
    once and bring Kordavo's window named in_front to the front."""
    other = subprocess.Popen(["xlogo", "-geometry", "1000x900+0+0"])
    try:
        at.wait_for("xlogo vorn", lambda: active_window_name() == "xlogo", 20)
        at.screenshot(os.path.join(out, shot + "-a-anderes-fenster-vorn.png"))
        second = staged.start("kordavo")
        rc = second.wait(30)
        if rc != 0:
            raise AssertionError("der zweite Start endete mit %d" % rc)
        at.wait_for("%s wieder vorn" % in_front, lambda: active_window_name().startswith(in_front), 20)
        at.screenshot(os.path.join(out, shot + "-b-kordavo-vorn.png"))
        if len(frames(app)) != 1:
            raise AssertionError("Hauptfenster: %r" % [at.name_of(w) for w in frames(app)])
    finally:
        other.terminate()
        other.wait(10)


def walk(staged, out):
    first = staged.start("kordavo")
    app = kordavo_of(first.pid)
    at.first_start(app)
    at.no_window(app, title=ENTRY)
    second_start_from_behind(staged, app, MAIN, out, "1")

    # With the entry dialog open, the dialog comes to the front with it.
    at.menu(app, "Datei", "Neu erstellen (neuer Monat oder Jahr)")
    entry = at.window(app, title=ENTRY)
    second_start_from_behind(staged, app, ENTRY, out, "2")
    at.press(entry, "OK / Grafik zeigen")
    at.no_window(app, title=ENTRY)

    # A crash: the lock and the socket stay behind.
    first.kill()
    first.wait(10)
    third = staged.start("kordavo")
    app = kordavo_of(third.pid)
    at.window(app, role_names=("frame",), in_front=False, timeout=30)
    if third.poll() is not None:
        raise AssertionError("der Start nach dem Absturz endete mit %r" % third.returncode)
    at.screenshot(os.path.join(out, "3-nach-absturz.png"))


if __name__ == "__main__":
    at.run_walkthrough(walk)
