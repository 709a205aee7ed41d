"""Eva's and Evan's month pictures in one year folder, and Bildoro started
as each of them starts it: a click on the year's text builds that user's
gallery, which lists, copies and shows that user's pictures only."""

import os
import subprocess

import atspi_driver as at

PICTURES = {
    "Eva": ["Februar_2013_Eva.jpg", "M_rz_2013_Eva.jpg"],
    "Evan": ["Februar_2013_Evan.jpg", "Mai_2013_Evan.jpg"],
}


def write_settings(staged, user):
    """The settings store as Kordavo leaves it for this user."""
    folder = os.path.join(staged.config, "Marvolt")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Kordavo.reg"), "w", encoding="utf-8") as f:
        f.write('Windows Registry Editor Version 5.00\n\n'
                '[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]\n'
                '"BenutzerName"="%s"\n"GalerieVerzeichnisName"="Kordavo-Daten-Galerie"\n' % user)


def click_text(item):
    """A tree node counts a click only on its text, which follows the node's
    picture at the left of the row: the pointer goes there."""
    x, y, w, h = at.visible_rect(item)
    at.click_at(x + h + 14, y + h // 2)


def gallery_of(staged, out, user, opener):
    write_settings(staged, user)
    staged.start("bildoro", extra_env=opener.env())
    app = at.application("Bildoro", timeout=30)
    window = at.window(app, role_names=("frame",), title="Erstellt die Galerie",
                       timeout=30, in_front=False)
    year = at.find(window, None, "2013")
    click_text(year)
    page = os.path.join(staged.data_folder(), "2013", "Galerie-Dateien " + user, "index %s.htm" % user)
    at.wait_for("die Galerie von " + user, lambda: page in opener.paths(), 30)
    listed = at.wait_for("die Bilder in der Liste", lambda: sorted(
        at.name_of(i) for i in at.find_all(window, "list item")), 10)
    at.screenshot(os.path.join(out, "galerie-%s.png" % user))
    if listed != PICTURES[user]:
        raise AssertionError("%s: gelistet %r" % (user, listed))
    copied = sorted(f for f in os.listdir(os.path.dirname(page)) if f.endswith(".jpg"))
    if copied != PICTURES[user]:
        raise AssertionError("%s: kopiert %r" % (user, copied))
    html = open(page, encoding="cp1252").read()
    shown = sorted(n for names in PICTURES.values() for n in names if '"%s"' % n in html)
    if shown != PICTURES[user]:
        raise AssertionError("%s: die Seite zeigt %r" % (user, shown))
    at.log("%s: %s" % (user, ", ".join(listed)))
    staged.stop()


def walk(staged, out):
    year = os.path.join(staged.data_folder(), "2013")
    os.makedirs(year, exist_ok=True)
    for names in PICTURES.values():
        for name in names:
            subprocess.run(["convert", "-size", "160x200", "xc:#ccddff", os.path.join(year, name)],
                           check=True)
    # The desktop's opener is a recorder here, not a browser.
    opener = at.OpenRecorder(staged)
    for user in ("Eva", "Evan"):
        gallery_of(staged, out, user, opener)


if __name__ == "__main__":
    at.run_walkthrough(walk)
