#!/usr/bin/env bash
# What a desktop's menu sees: GLib's registry of installed applications (the
# one GNOME builds its application grid from) finds the menu entry of every
# staged program in the prefix, shows it under Office with its icon, and
# starting Kordavo's entry runs the launcher, which makes the user's folder.
. "$(dirname "$0")/lib.sh"
python=/usr/bin/python3
"$python" -c 'from gi.repository import Gio' 2>/dev/null || fail "python3-gi (GLib introspection) missing"
prefix=$KORDAVO_PREFIX
new_user eva
mkdir -p "$user_home/.local/share"
user_env+=(XDG_DATA_DIRS="$prefix/share" PATH="$prefix/bin:/usr/bin:/bin")

"${user_env[@]}" "$python" - "$prefix" "$user_dir" $(staged_menu_programs) <<'PY'
import os, sys, time
from gi.repository import Gio, GLib

prefix, user_dir, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
apps = {a.get_id(): a for a in Gio.AppInfo.get_all()}

def fail(text):
    print("FAIL:", text, file=sys.stderr)
    sys.exit(1)

for program in programs:
    app_id = "de.marvolt." + program.capitalize()
    app = apps.get(app_id + ".desktop")
    if app is None:
        fail(f"{app_id}.desktop not among {sorted(apps)}")
    if not app.should_show():
        fail(f"{app_id} is hidden (TryExec not found?)")
    if app.get_display_name() != program.capitalize():
        fail(f"{app_id}: name {app.get_display_name()}")
    if app.get_executable() != program:
        fail(f"{app_id}: runs {app.get_executable()}")
    if "Office" not in (app.get_categories() or "").split(";"):
        fail(f"{app_id}: categories {app.get_categories()}")
    icon = app.get_icon().to_string()
    if icon != app_id:
        fail(f"{app_id}: icon {icon}")
    if not os.path.isfile(f"{prefix}/share/icons/hicolor/48x48/apps/{icon}.png"):
        fail(f"{app_id}: icon {icon} not in the hicolor theme")
    print(f"{app_id}: {app.get_display_name()} - {app.get_description()}")

# Start Kordavo as the menu does.
pids = []
app = apps["de.marvolt.Kordavo.desktop"]
app.launch_uris_as_manager([], None, GLib.SpawnFlags.SEARCH_PATH, None, None,
                           lambda a, pid, data: pids.append(pid), None)
ready = os.path.join(user_dir, "Kordavo-Daten im Browser")
for _ in range(200):
    if os.path.isdir(ready):
        break
    time.sleep(0.1)
for pid in pids:
    try:
        os.kill(pid, 15)
        os.waitpid(pid, 0)
    except OSError:
        pass
if not os.path.isdir(ready):
    fail("Kordavo started from its menu entry did not make the user folder")
if not os.path.islink(os.path.join(user_dir, "Vorlage.bmp")):
    fail("the user folder has no links into the installation")
PY
note "ok"
