"""Drives Kordavo's windows through the accessibility bus (AT-SPI), as a
screen reader or a user would find them: menu items by their German texts,
buttons by caption, edit fields by their accessible name or role, never by
Qt object names or fixed pixel positions. `click` presses a control with a
real pointer event at the centre of its visible part, `key` and `type_text`
are real key presses: that is the user's path. `act` runs a control's own
action instead, for steps that only lead to the path under test.

Shared by the walkthrough scripts. Needs python3-pyatspi, a session bus
(dbus-run-session), the accessibility bus (at-spi-bus-launcher) and Qt
started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; scripts/display.sh --atspi
sets all of that up under Xvfb.
"""

import os
import subprocess
import time

import pyatspi
from gi.repository import Atspi, GLib

DEFAULT_TIMEOUT = 20.0


class NotFound(RuntimeError):
    pass


def _safe(call, default=None):
    try:
        return call()
    except Exception:  # a widget may vanish while it is being looked at
        return default


def name_of(acc):
    return _safe(lambda: acc.name, "") or ""


def role_of(acc):
    return _safe(lambda: acc.getRoleName(), "") or ""


def showing(acc):
    state = _safe(lambda: acc.getState())
    return bool(state) and state.contains(pyatspi.STATE_SHOWING)


def active(acc):
    # Top-level windows that were hidden keep "showing" and "visible" on the
    # bus; the window in front, the one a user works in, is "active".
    state = _safe(lambda: acc.getState())
    return bool(state) and state.contains(pyatspi.STATE_ACTIVE)


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT, interval=0.2):
    """Calls probe until it returns something true; raises NotFound after
    timeout seconds with `what` in the message."""
    end = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > end:
            raise NotFound("nicht gefunden: " + what)
        time.sleep(interval)


def application(name, timeout=DEFAULT_TIMEOUT):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(_safe(lambda: desktop.childCount, 0)):
            app = _safe(lambda: desktop.getChildAtIndex(i))
            if app is not None and name_of(app) == name:
                return app
        return None
    return wait_for("Programm " + name, probe, timeout)


def _walk(acc, depth=0, max_depth=40):
    yield acc
    if depth >= max_depth:
        return
    for i in range(_safe(lambda: acc.childCount, 0)):
        child = _safe(lambda: acc.getChildAtIndex(i))
        if child is not None:
            yield from _walk(child, depth + 1, max_depth)


def _matches(acc, role, name, exact, visible):
    if role is not None and role_of(acc) != role:
        return False
    if name is not None:
        text = name_of(acc).strip() if not exact else name_of(acc)
        wanted = name.strip() if not exact else name
        if text != wanted:
            return False
    if visible and not showing(acc):
        return False
    return True


def find_all(root, role=None, name=None, exact=False, visible=True):
    return [a for a in _walk(root) if _matches(a, role, name, exact, visible)]


def find(root, role=None, name=None, exact=False, visible=True, timeout=DEFAULT_TIMEOUT):
    """The first control below root of that role and accessible name (blanks
    at both ends not counted unless exact), waiting for it to show."""
    what = "%s %r" % (role or "Element", name)

    def probe():
        hits = find_all(root, role, name, exact, visible)
        return hits[0] if hits else None
    return wait_for(what, probe, timeout)


def window(app, role_names=("dialog", "alert", "frame", "window"), title=None, containing=None,
           timeout=DEFAULT_TIMEOUT, in_front=True):
    """The application's window in front (active): by its title, or by a text
    shown inside it. With in_front False any window that shows will do (a
    window that stays on top without taking the focus)."""
    def probe():
        for i in range(_safe(lambda: app.childCount, 0)):
            top = _safe(lambda: app.getChildAtIndex(i))
            if top is None or role_of(top) not in role_names:
                continue
            if not (active(top) if in_front else showing(top)):
                continue
            if title is not None and name_of(top).strip() != title.strip():
                continue
            if containing is not None and not any(
                    containing in name_of(a) for a in _walk(top)):
                continue
            return top
        return None
    return wait_for("Fenster %r %r" % (title, containing), probe, timeout)


def no_window(app, title=None, containing=None, timeout=DEFAULT_TIMEOUT,
              role_names=("dialog", "alert", "frame", "window")):
    """Waits until no such window is in front any more."""
    def probe():
        try:
            window(app, role_names, title=title, containing=containing, timeout=0)
            return False
        except NotFound:
            return True
    return wait_for("Ende von %r %r" % (title, containing), probe, timeout)


def _do(action, index, may_block):
    if not may_block:
        action.doAction(index)
        return
    # A menu item answers only when its command returns, and a command that
    # opens a modal window returns when that window closes: the call is let
    # go after a short wait, the command runs on.
    Atspi.set_timeout(1500, 15000)
    try:
        action.doAction(index)
    except GLib.GError as e:
        if "reply" not in str(e):
            raise
    finally:
        Atspi.set_timeout(25000, 15000)


def act(acc, preferred=("press", "click", "toggle", "activate")):
    """Runs the control's own action (press a button, trigger a menu item,
    tick a check box)."""
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    may_block = role_of(acc) == "menu item"
    for wanted in preferred:
        if wanted in names:
            _do(action, names.index(wanted), may_block)
            return
    if action.nActions:
        _do(action, 0, may_block)
        return
    raise NotFound("keine Aktion an %s %r" % (role_of(acc), name_of(acc)))


def press(root, caption, timeout=DEFAULT_TIMEOUT):
    act(find(root, "push button", caption, timeout=timeout))


def menu(app, *path, timeout=DEFAULT_TIMEOUT):
    """Triggers a menu item, e.g. menu(app, "Datei", "Öffnen", "und als
    Grafik anzeigen"): every level is found by its German text below the one
    before; only the last is triggered."""
    node = app
    for i, text in enumerate(path):
        node = find(node, "menu item", text, visible=False, timeout=timeout)
    act(node)


def extents(acc):
    """The control's rectangle on the screen: (x, y, width, height)."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def _intersect(a, b):
    x1, y1 = max(a[0], b[0]), max(a[1], b[1])
    x2 = min(a[0] + a[2], b[0] + b[2])
    y2 = min(a[1] + a[3], b[1] + b[3])
    return (x1, y1, max(0, x2 - x1), max(0, y2 - y1))


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                         text=True, check=True).stdout.split()
    return int(out[0]), int(out[1])


def visible_rect(acc):
    """The part of the control a user can see: its rectangle cut by every
    enclosing control (a scroll area shows only part of what it holds) and
    by the screen."""
    rect = extents(acc)
    parent = _safe(lambda: acc.parent)
    while parent is not None and role_of(parent) not in ("application", ""):
        outer = _safe(lambda: extents(parent))
        if outer and outer[2] > 0 and outer[3] > 0:
            rect = _intersect(rect, outer)
        # A popup menu is a window of its own: it is not cut by the menu
        # bar entry that opened it.
        if role_of(parent) in ("menu", "popup menu"):
            break
        parent = _safe(lambda: parent.parent)
    w, h = screen_size()
    return _intersect(rect, (0, 0, w, h))


def centre(acc):
    x, y, w, h = visible_rect(acc)
    if w <= 0 or h <= 0:
        raise NotFound("nicht sichtbar: %s %r %r" % (role_of(acc), name_of(acc), extents(acc)))
    return x + w // 2, y + h // 2


# What a user sees as a control of its own; a filler (a plain widget, a
# drawn frame) and a scroll pane are the background the controls lie on,
# and what lies inside a control (a list's rows, a spin field's text) is
# part of it. A group box ("panel") is a control, and so is what it holds.
CONTROL_ROLES = frozenset((
    "push button", "toggle button", "check box", "radio button", "spin button", "text",
    "password text", "entry", "list", "table", "tree", "tree table", "combo box", "label",
    "panel", "page tab list", "slider", "scroll bar", "progress bar", "tool bar", "menu bar",
    "image", "canvas"))


def _controls(window):
    """The window's showing controls: (control, its rectangle on the screen,
    the indices of the controls it lies in)."""
    found = []

    def walk(acc, holders):
        for i in range(_safe(lambda: acc.childCount, 0)):
            child = _safe(lambda: acc.getChildAtIndex(i))
            if child is None or not showing(child):
                continue
            role = role_of(child)
            if role not in CONTROL_ROLES:
                walk(child, holders)
                continue
            rect = _safe(lambda: extents(child))
            if rect and rect[2] > 0 and rect[3] > 0:
                found.append((child, rect, holders))
                if role == "panel":
                    walk(child, holders + [len(found) - 1])
    walk(window, [])
    return found


def _describe(acc, rect):
    return "%s %r %s" % (role_of(acc), name_of(acc), rect)


def layout_faults(window):
    """What a user would see wrong in the window's layout: every showing
    control that lies (partly) outside the screen, and every two showing
    controls that overlap, unless one holds the other (a group box and its
    fields). A list of texts; empty when the layout is sound."""
    width, height = screen_size()
    controls = _controls(window)
    faults = []
    for acc, rect, _ in controls:
        x, y, w, h = rect
        if x < 0 or y < 0 or x + w > width or y + h > height:
            faults.append("außerhalb des Bildschirms %dx%d: %s" % (width, height, _describe(acc, rect)))
    for i, (a, ra, holders_a) in enumerate(controls):
        for j in range(i + 1, len(controls)):
            b, rb, holders_b = controls[j]
            if i in holders_b or j in holders_a:
                continue
            cut = _intersect(ra, rb)
            if cut[2] > 0 and cut[3] > 0:
                faults.append("überdeckt sich: %s und %s" % (_describe(a, ra), _describe(b, rb)))
    return faults


def click_at(x, y, button=1, count=1):
    """A real pointer event (XTEST): the pointer moves there and presses, as a
    finger or a mouse does; what lies on top at that point gets it."""
    # "mousemove --sync" waits for the pointer to move, which it never does
    # when it is there already (a second tap on the same button).
    here = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                          text=True).stdout
    if "X=%d\n" % x not in here or "Y=%d\n" % y not in here:
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
    time.sleep(0.05)
    subprocess.run(["xdotool", "click", "--repeat", str(count), "--delay", "120", str(button)],
                   check=True)
    time.sleep(0.15)


def settled_centre(acc, timeout=3.0):
    """The centre of the control's visible part once it has come to rest: a
    window that the window manager is still placing, or that centres itself
    after it grew, carries its controls along, and a user presses where the
    control stands still."""
    last = centre(acc)
    deadline = time.time() + timeout
    while time.time() < deadline:
        time.sleep(0.15)
        now = centre(acc)
        if now == last:
            return now
        last = now
    return last


def click(acc, button=1, count=1):
    """Presses the control where a user sees it: the centre of its visible
    part once it stands still, with a real pointer event."""
    x, y = settled_centre(acc)
    click_at(x, y, button, count)


tap = click


def key(*names):
    """Real key presses (xdotool key names: Escape, Return, BackSpace,
    ctrl+a ...) to the window that has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), check=True)
    time.sleep(0.15)


def type_text(text):
    """Types text with real key events into the focused field."""
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
    time.sleep(0.15)


def set_text(field, text):
    editable = field.queryEditableText()
    editable.setTextContents(text)


def text_of(field):
    t = field.queryText()
    return t.getText(0, t.characterCount)


def check(box, ticked=True):
    state = box.getState()
    if state.contains(pyatspi.STATE_CHECKED) != ticked:
        act(box)
    wait_for("Häkchen an %r" % name_of(box),
             lambda: box.getState().contains(pyatspi.STATE_CHECKED) == ticked, 5)


def screenshot(path, window_title=None):
    """Grabs the whole screen, or one window by its title, into a PNG."""
    if window_title is None:
        subprocess.run(["import", "-window", "root", path], check=True)
        return
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_title],
                         capture_output=True, text=True).stdout.split()
    subprocess.run(["import", "-window", wid[-1] if wid else "root", path], check=True)


def window_shown(title):
    """Whether a window of exactly this title is mapped on the screen now.
    The bus keeps a hidden top-level window "showing"; the X server knows."""
    import re
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                           capture_output=True, text=True).stdout.split()
    return bool(found)


def dump_windows(app):
    """Prints the application's windows with their states and texts."""
    for i in range(_safe(lambda: app.childCount, 0)):
        top = _safe(lambda: app.getChildAtIndex(i))
        states = [pyatspi.stateToString(s) for s in _safe(lambda: top.getState().getStates(), [])]
        texts = [role_of(a) + ":" + name_of(a) for a in _walk(top, max_depth=6) if name_of(a).strip()]
        print("  %s %r %s %s" % (role_of(top), name_of(top), states, texts[:12]), flush=True)


def log(text):
    print("[walkthrough] " + text, flush=True)


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise SystemExit(name + " is not set")
    return value


class StagedProgram:
    """The staged program folder copied into a folder of its own, with a
    settings store of its own, so a walkthrough touches nothing of the
    caller's. Starts the programs there as a user starts them."""

    def __init__(self, work):
        import shutil
        stage = env_path("KORDAVO_STAGE_DIR")
        self.work = work
        self.folder = os.path.join(work, "prog")
        self.config = os.path.join(work, "cfg")
        if os.path.exists(self.folder):
            shutil.rmtree(self.folder)
        shutil.copytree(stage, self.folder, symlinks=True)
        os.makedirs(self.config, exist_ok=True)
        os.environ["XDG_CONFIG_HOME"] = self.config
        self.processes = []

    def data_folder(self):
        return os.path.join(self.folder, "Kordavo-Daten-Galerie")

    def start(self, program="kordavo", *args, extra_env=None):
        env = dict(os.environ)
        env.update(extra_env or {})
        log_file = open(os.path.join(self.work, program + ".log"), "a")
        proc = subprocess.Popen(["./" + program] + list(args), cwd=self.folder, env=env,
                                stdout=log_file, stderr=subprocess.STDOUT)
        self.processes.append(proc)
        return proc

    def stop(self):
        for proc in self.processes:
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()


class OpenRecorder:
    """Stands in for the desktop's opener (xdg-open): documents the program
    hands to the desktop are recorded instead of shown. Pass env() to
    StagedProgram.start; paths() gives the paths opened so far."""

    def __init__(self, staged):
        self.folder = os.path.join(staged.work, "opener")
        self.log = os.path.join(staged.work, "geoeffnet.txt")
        os.makedirs(self.folder, exist_ok=True)
        script = os.path.join(self.folder, "xdg-open")
        with open(script, "w") as f:
            f.write('#!/bin/sh\necho "$1" >> "%s"\n' % self.log)
        os.chmod(script, 0o755)

    def env(self):
        return {"PATH": self.folder + os.pathsep + os.environ.get("PATH", "")}

    def paths(self):
        from urllib.parse import unquote, urlparse
        if not os.path.exists(self.log):
            return []
        out = []
        for line in open(self.log, encoding="utf-8", errors="replace").read().splitlines():
            out.append(unquote(urlparse(line).path) if line.startswith("file:") else line)
        return out


def first_start(app, user="Eva"):
    """A first start: the user name dialog, then the entry dialog of the new
    month, which is left with "OK / Grafik zeigen". Returns the main window."""
    name_dialog = window(app, containing="Geben Sie Ihren Namen ein:", timeout=30)
    set_text(find(name_dialog, "text"), user)
    press(name_dialog, "OK")
    entry = window(app, title="Eingabe der Kordavomesswerte")
    press(entry, "OK / Grafik zeigen")
    return window(app, role_names=("frame",), in_front=False)


def run_walkthrough(body):
    """Runs body(staged, out) as a walkthrough under CTest: the program in a
    copy of the stage, screenshots and logs in KORDAVO_WALK_OUT (or a
    temporary folder), a screenshot and the windows on the bus when a step
    fails. Exits 0 when the body returned, 1 when a step failed."""
    import tempfile
    import traceback
    out = os.environ.get("KORDAVO_WALK_OUT") or tempfile.mkdtemp(prefix="walk-out-")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="walk-")
    staged = StagedProgram(work)
    status = 0
    try:
        body(staged, out)
        log("bestanden; Bilder in " + out)
    except Exception:
        traceback.print_exc()
        status = 1
        _safe(lambda: screenshot(os.path.join(out, "fehler.png")))
        for name in ("Kordavo", "Bildoro", "Nimbora", "Abrako"):
            app = _safe(lambda: application(name, timeout=0.5))
            if app is not None:
                _safe(lambda: dump_windows(app))
        for proc_log in sorted(f for f in os.listdir(work) if f.endswith(".log")):
            print("--- " + proc_log, flush=True)
            print(open(os.path.join(work, proc_log), errors="replace").read()[-4000:], flush=True)
    finally:
        staged.stop()
        if status == 0:
            import shutil
            shutil.rmtree(work, ignore_errors=True)
    raise SystemExit(status)

