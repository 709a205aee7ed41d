#!/usr/bin/env python3
"""Fault injection over one save of save_driver, with strace.

  fault_sweep.py DRIVER KIND {errors,kills}

errors: every write, fsync, fchmod, rename and openat of the save fails in
  turn, with ENOSPC, EIO and (rename) EXDEV. When the call writes the output
  (a write, sync, mode change or rename, or the opening of the target, its
  temporary file, its folder or a temporary folder) the driver must report
  failure and the target must hold the old bytes. Only the sync of the folder after the
  final rename may fail without failing the save: the new file has its
  name then. An input that cannot be opened may end the save the same way,
  or the program may go on without it where it has its own fallback (the
  built-in chart templates, a month without remarks): the target then holds
  exactly the new bytes. Either way no file may be left over.
kills: the driver is killed with SIGKILL at each system call of the save in
  turn. The target must hold the old or the new bytes, whole; the next save
  of the same file must leave no temporary file behind.

The save is the part of the driver's run between its access() calls on
.save-begins and .save-ends. strace counts a call number separately for
each thread, so the main thread's count before the save gives the number
to inject at. Prints the injection points and exits 0 when all passed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

DRIVER, KIND, MODE = sys.argv[1], sys.argv[2], sys.argv[3]
STRACE = shutil.which("strace")
FAULTED_CALLS = ("write", "fsync", "fdatasync", "fchmod", "rename", "renameat", "renameat2", "openat")
TEMP_SUFFIX = ".kordavo-tmp"
KILL_ATTEMPTS = 3
# Threads that draw pictures wake each other a varying number of times, and
# how often the heap grows or returns memory depends on their timing; those
# calls touch no file and are neither numbered nor injected.
UNCOUNTED = ("futex", "brk", "mmap", "munmap", "mremap", "madvise", "mprotect", "sched_yield")
LINE = re.compile(r"^(\d+)\s+([a-z0-9_]+)\(")

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text, flush=True)


def env_for(work):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env["TMPDIR"] = os.path.join(work, "tmp")
    env["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
    return env


def run_driver(work, version, strace_args=None, timeout=120, kind=None):
    cmd = [DRIVER, kind or KIND, work, str(version)]
    env = env_for(work)
    if strace_args is not None:
        cmd = [STRACE, "-f", "-qq"] + strace_args + ["--"] + cmd
        # LeakSanitizer cannot run under ptrace and would end a sanitized
        # driver with an error of its own; the untraced first save still
        # checks for leaks.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=timeout)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def tree(work):
    """Every file below work except the warm-up folder, with its bytes."""
    files = {}
    for root, dirs, names in os.walk(work):
        rel_root = os.path.relpath(root, work)
        if rel_root == "warm" or rel_root.startswith("warm" + os.sep):
            continue
        for n in names:
            path = os.path.join(root, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, work)] = f.read()
    return files


def restore(snapshot, work):
    shutil.rmtree(work)
    shutil.copytree(snapshot, work, symlinks=True)
    for d in ("tmp", "run"):
        os.makedirs(os.path.join(work, d), exist_ok=True)
    os.chmod(os.path.join(work, "run"), 0o700)


def value_names(settings_bytes):
    """The value names of a settings file."""
    names = set()
    for line in (settings_bytes or b"").split(b"\n"):
        if line.startswith(b'"') and b'"=' in line:
            names.add(line[:line.index(b'"=') + 1])
    return names


def save_calls(log_path, marker_dir):
    """The main thread's calls: (name, number of that name so far) for each
    call of the save, and the count of each name before it."""
    begin = 'access("%s/.save-begins"' % marker_dir
    end = 'access("%s/.save-ends"' % marker_dir
    main = None
    before = {}
    inside = []
    state = "before"
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            m = LINE.match(raw)
            if not m:
                continue
            pid, name = m.group(1), m.group(2)
            if main is None:
                main = pid
            if pid != main or name in UNCOUNTED:
                continue
            if state == "before" and begin in raw:
                state = "inside"
            elif state == "inside" and end in raw:
                state = "after"
            seen = before.get(name, 0) + 1
            before[name] = seen
            if state == "inside" and begin not in raw:
                inside.append((name, seen, raw.strip()))
            if state == "after":
                break
    if state != "after":
        raise SystemExit("the save's marks were not found in the trace")
    return inside


def main():
    if STRACE is None:
        print("strace is missing")
        return 1
    base = tempfile.mkdtemp(prefix="kordavo-sweep-")
    work = os.path.join(base, "work")
    snapshot = os.path.join(base, "old")
    try:
        os.makedirs(work)
        for d in ("tmp", "run"):
            os.makedirs(os.path.join(work, d))
        os.chmod(os.path.join(work, "run"), 0o700)

        rc, out, err = run_driver(work, 1)
        if rc != 0:
            print("the first save failed:", out, err)
            return 1
        targets = [l[len("target: "):] for l in out.splitlines() if l.startswith("target: ")]
        rel_targets = [os.path.relpath(t, work) for t in targets]
        shutil.copytree(work, snapshot, symlinks=True)
        old = tree(work)

        # The save traced once, to count its calls; a second trace must count
        # the same calls, or the numbers below would hit other calls.
        log = os.path.join(base, "trace.log")
        calls = None
        for attempt in range(2):
            restore(snapshot, work)
            rc, out, err = run_driver(work, 2, ["-o", log, "-e", "trace=all"])
            if rc != 0:
                print("the traced save failed:", out, err)
                return 1
            found = save_calls(log, work)
            if calls is not None and [c[:2] for c in calls] != [c[:2] for c in found]:
                print("two runs of the save made different calls; the sweep cannot number them")
                return 1
            calls = found
        new = tree(work)
        for t in rel_targets:
            if new.get(t) == old.get(t):
                print("the second version saved the same bytes as the first:", t)
                return 1

        # The last rename onto a target ends the save as far as its bytes go.
        last_rename = max((i for i, c in enumerate(calls)
                           if c[0].startswith("rename") and any(('"%s"' % t) in c[2] for t in targets)),
                          default=None)
        if last_rename is None:
            print("the save renamed nothing onto its target")
            return 1

        output_paths = targets + [os.path.dirname(t) + '"' for t in targets] + [os.path.join(work, "tmp")]
        acceptable = {t: {old.get(t), new.get(t)} for t in rel_targets}
        if KIND == "entry":
            # The dialog writes the month twice; the first write still has the
            # new reading with two blanks after "den".
            for t in rel_targets:
                acceptable[t].add(new[t].replace(b"Morgens den 22.", b"Morgens den  22."))

        points = 0
        if MODE == "errors":
            for index, (name, number, text) in enumerate(calls):
                if name not in FAULTED_CALLS:
                    continue
                errors = ["ENOSPC", "EIO"] + (["EXDEV"] if name.startswith("rename") else [])
                for error in errors:
                    points += 1
                    restore(snapshot, work)
                    rc, out, err = run_driver(work, 2, ["-o", "/dev/null", "-e", "trace=" + name,
                                                        "-e", "inject=%s:error=%s:when=%d" % (name, error, number)])
                    after = tree(work)
                    what = "%s #%d (%s) -> %s" % (name, number, text[:100], error)
                    stray = sorted(set(after) - set(old))
                    output = name != "openat" or any(('"%s' % p) in text for p in output_paths)
                    if not output and rc == 0:
                        if any(after.get(t) != new.get(t) for t in rel_targets):
                            fail(what + ": the save went on without the input but did not give the new bytes")
                    elif index > last_rename:
                        if rc != 0 or any(after.get(t) != new.get(t) for t in rel_targets):
                            fail(what + ": after the rename the save must stand (rc %d)" % rc)
                    else:
                        if rc != 1:
                            fail(what + ": the driver did not report the failure (rc %d) %s" % (rc, err[-300:]))
                        for t in rel_targets:
                            if after.get(t) != old.get(t):
                                fail(what + ": %s changed" % t)
                    if stray:
                        fail(what + ": files left over: %s" % stray)
        else:
            for index, (name, number, text) in enumerate(calls):
                points += 1
                what = "kill at %s #%d (%s)" % (name, number, text[:100])
                # On a busy machine the event loop may poll or read a few
                # times more or less before the save, so the numbered call can
                # come a little later or never; a fresh run usually meets it.
                for attempt in range(KILL_ATTEMPTS):
                    restore(snapshot, work)
                    rc, out, err = run_driver(work, 2, ["-o", "/dev/null", "-e", "trace=" + name,
                                                        "-e", "inject=%s:signal=KILL:when=%d" % (name, number)])
                    if rc in (-9, 137):
                        break
                else:
                    fail(what + ": the driver was not killed in %d runs (rc %d)" % (KILL_ATTEMPTS, rc))
                after = tree(work)
                for t in rel_targets:
                    if after.get(t) not in acceptable[t]:
                        fail(what + ": %s holds neither the old nor the new bytes" % t)
                # The next save takes care of what the killed one left (a kill
                # before any output leaves nothing to take care of).
                if all(after.get(t) == old.get(t) for t in rel_targets) and set(after) == set(old):
                    continue
                if KIND == "entry":
                    # The dialog refuses a reading that is in the list already;
                    # the next save of the same table is a plain table save.
                    settings = os.path.join("cfg", "Marvolt", "Kordavo.reg")
                    if value_names(after.get(settings)) < value_names(old.get(settings)):
                        fail(what + ": the settings lost values")
                    rc, out, err = run_driver(work, 2, kind="table")
                    if rc != 0:
                        fail(what + ": the next save did not save (rc %d) %s" % (rc, err[-300:]))
                else:
                    rc, out, err = run_driver(work, 2)
                    after = tree(work)
                    if rc != 0 or any(after.get(t) != new.get(t) for t in rel_targets):
                        fail(what + ": the next save did not save (rc %d) %s" % (rc, err[-300:]))
                after = tree(work)
                leftovers = sorted(p for p in after if p.endswith(TEMP_SUFFIX))
                if leftovers:
                    fail(what + ": the next save left %s" % leftovers)
        print("%s %s: %d calls in the save, %d injection points, %d failures"
              % (KIND, MODE, len(calls), points, len(failures)))
        return 1 if failures else 0
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
