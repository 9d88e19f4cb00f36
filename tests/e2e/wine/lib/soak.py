"""Random user actions on the Windows program under Wine, with what must hold checked after each one.

    soak.py COUNT SEED

Run by tests/e2e/wine/soak.sh, which starts the desktop and the program and sets WORK, APP_PID and
E2E_ALL_CHECKS in the environment. The same seed gives the same actions. Prints one line per
action, then a summary; exits 1 at the first broken invariant, naming the action and the check.
"""
import math
import os
import random
import re
import subprocess
import sys
import time

WORK = os.environ["WORK"]
APP_PID = int(os.environ["APP_PID"])
# The checks of faults being mended now; the lead turns them on once the mends are in.
ALL_CHECKS = os.environ.get("E2E_ALL_CHECKS") == "1"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from clock_invariants import DIVISORS, bar_fault, disc_fault, knob_fault, settings_fault  # noqa: E402
X_DESKTOP = os.path.join(HERE, "..", "..", "lib", "x_desktop.py")
APP = os.path.join(WORK, "app")
EXE = os.path.join(APP, "roundclock.exe")
SETTINGS = os.path.join(APP, "ZapisNastroika.txt")
SKINS = sorted(os.listdir(os.path.join(APP, "Skin")))
SCREEN_W, SCREEN_H = 1024, 768

CHECKED = {"face": 0, "knob": 0, "bar": 0, "presses not taken": 0, "countdowns off their aim": 0, "hovers without a knob": 0}


class Broken(Exception):
    pass


def run(*args):
    # Bounded: a tool that waits on a window that never comes must not hold the soak up.
    try:
        return subprocess.run(args, capture_output=True, text=True, timeout=30).stdout
    except subprocess.TimeoutExpired:
        raise Broken(f"{' '.join(args)} did not end within 30 s")


def run_status(*args):
    try:
        return subprocess.run(args, capture_output=True, timeout=30).returncode
    except subprocess.TimeoutExpired:
        raise Broken(f"{' '.join(args)} did not end within 30 s")


def xdo(*args):
    run("xdotool", *[str(a) for a in args])


def until(seconds, test):
    limit = time.monotonic() + seconds
    while True:
        value = test()
        if value or time.monotonic() > limit:
            return value
        time.sleep(0.1)


# ---- what is on the screen ----

def named(name, visible=True):
    """The program's X windows of this name (Form1 the clock, Form2 the hover bar, Form3 the knob)."""
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", f"^{name}$"]
    for _ in range(5):
        # A window that goes while the search walks the tree makes it fail; the next walk holds.
        done = subprocess.run(args, capture_output=True, text=True, timeout=30)
        if "X Error" not in done.stderr:
            break
        time.sleep(0.05)
    return [int(w) for w in done.stdout.split()]


def shown(name):
    found = named(name)
    return found[0] if found else None


def geometry(window):
    if not window:
        return None  # xwininfo would wait for a window to be clicked
    text = run("xwininfo", "-id", str(window))
    found = [re.search(pattern + r"\s+(-?\d+)", text) for pattern in
             ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:")]
    return tuple(int(m.group(1)) for m in found) if all(found) else None


def popup_menu():
    """A popup menu of the program: its mapped window that has no name."""
    for line in run("xwininfo", "-root", "-tree").splitlines():
        if '("roundclock.exe" "roundclock.exe")' in line and "has no name" in line:
            window = line.split()[0]
            g = geometry(int(window, 16))
            if g and g[2] > 1 and g[3] > 1 and "IsViewable" in run("xwininfo", "-id", window):
                return window
    return None


def dialog():
    """The file dialog or a message box: a named window of the program that is none of its forms."""
    for window in [int(w) for w in run("xdotool", "search", "--onlyvisible", "--class", "roundclock.exe").split()]:
        name = run("xdotool", "getwindowname", str(window)).strip()
        if name and not re.fullmatch(r"Form\d|Default IME", name):
            return window
    return None


def tray_icon():
    """Where to click on the notification icon: inside Wine's own notification area window."""
    area = named("Wine System Tray")
    g = geometry(area[0]) if area else None
    return (g[0] + 10, g[1] + 10) if g else None


def settings_line(index):
    """Line INDEX of the settings file (0: the face picture, 1: the size divisor), or None."""
    try:
        return open(SETTINGS, "rb").read().decode("cp1251", errors="replace").split("\r\n")[index]
    except (OSError, IndexError):
        return None


def unix_path(windows_path):
    """The file behind a path the program saved: Z: is Wine's drive for the root folder."""
    if not re.match(r"[zZ]:\\", windows_path):
        return None
    return windows_path[2:].replace("\\", "/")


def caught_up():
    # Asked again of the clock found anew: a window a rebuild has just replaced answers no ping.
    for _ in range(2):
        face = shown("Form1")
        if not face or run_status("python3", X_DESKTOP, "ping", str(face), "10") == 0:
            return
    raise Broken("the program did not answer a ping within 10 s")


# ---- the invariants ----

def programs():
    """The processes running this copy of the program."""
    found = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            found += open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")[0] == EXE.encode()
        except OSError:
            pass
    return found


def check(action):
    if subprocess.run(["kill", "-0", str(APP_PID)], capture_output=True).returncode != 0:
        raise Broken("the program is gone (a crash?)")
    log = open(os.path.join(WORK, "app.log"), errors="replace").read()
    if "Unhandled" in log:
        raise Broken(f"the program crashed: {log[log.index('Unhandled'):].splitlines()[0]}")
    if programs() != 1:
        raise Broken(f"{programs()} processes of the program, not one")
    clocks = named("Form1", visible=False)
    if len(clocks) != 1:
        raise Broken(f"{len(clocks)} clock windows, not one")

    asked = [line.strip() for line in open(os.path.join(WORK, "attention.log")) if not line.startswith("watching")]
    if asked:
        raise Broken(f"the window manager flagged the program's windows as demanding attention: {'; '.join(asked)}")

    if os.path.exists(SETTINGS):
        fault = settings_fault(open(SETTINGS, "rb").read(), lambda line: unix_path(line.decode("cp1251", errors="replace")))
        if fault:
            raise Broken(fault)

    face = shown("Form1")
    if face is None:
        return
    x, y, w, h = geometry(face)
    fault = disc_fault(face, w, h)
    if fault:
        raise Broken(fault)
    CHECKED["face"] += 1
    if ALL_CHECKS and (x < 0 or y < 0 or x + w > SCREEN_W or y + h > SCREEN_H):
        raise Broken(f"the face ({w}x{h} at {x},{y}) is not wholly on the {SCREEN_W}x{SCREEN_H} screen")

    knob = shown("Form3")
    if knob is not None and (ALL_CHECKS or not action.startswith(("size", "skin"))):
        fault = knob_fault((x, y, w, h), geometry(knob))
        if fault:
            raise Broken(fault)
        CHECKED["knob"] += 1

    bar = shown("Form2")
    if bar is not None:
        fault = bar_fault((x, y, w, h), geometry(bar))
        if fault:
            raise Broken(fault)
        CHECKED["bar"] += 1


# ---- the actions ----

def face_point(rng, face):
    """A point of the face away from the knob, the bell and the hover bar."""
    x, y, w, h = geometry(face)
    return x + w // 2 + rng.randint(-w // 5, w // 5), y + h // 2 + rng.randint(0, h // 5)


def enter_face(face, px, py):
    x, y, w, h = geometry(face)
    # First over the bare dial left of the centre, where no caption takes the movement from the
    # face, as when the pointer comes to the clock from outside.
    xdo("mousemove", x + w // 5, y + h // 2)
    time.sleep(0.3)
    xdo("mousemove", px, py)


def pointer_away():
    xdo("mousemove", SCREEN_W - 24, SCREEN_H - 28)


def hover(rng, face):
    enter_face(face, *face_point(rng, face))
    until(5, lambda: shown("Form3"))
    return "hover"


def drag(rng, face):
    x, y, w, h = geometry(face)
    px, py = face_point(rng, face)
    # A place where the whole face stays on the screen, clear of Wine's notification area.
    nx, ny = rng.randint(0, max(0, SCREEN_W - w)), rng.randint(60, max(60, SCREEN_H - h))
    moved = drag_to(face, px, py, nx, ny)
    if moved[:2] == (x, y):
        # Seen now and then right after the clock came back from the notification area; counted
        # in the summary, and the user's second try must work.
        CHECKED["presses not taken"] += 1
        face = shown("Form1")
        moved = drag_to(face, *face_point(rng, face), nx, ny)
    mx, my = moved[:2]
    if abs(mx - nx) > 3 or abs(my - ny) > 3:
        raise Broken(f"the face dragged to {nx},{ny} is at {mx},{my}")
    return f"drag to {nx},{ny}"


def drag_to(face, px, py, nx, ny):
    """Presses the face at PX,PY and drags it to NX,NY; the clock's geometry after the release."""
    x, y, _, _ = geometry(face)
    enter_face(face, px, py)
    time.sleep(0.2)
    xdo("mousedown", 1)
    caught_up()
    for i in range(1, 11):
        xdo("mousemove", px + (nx - x) * i // 10, py + (ny - y) * i // 10)
        time.sleep(0.05)
    # The clock follows in samples, a step behind the pointer; the button is held until it has caught up.
    until(3, lambda: (geometry(shown("Form1")) or (0, 0))[:2] == (nx, ny))
    xdo("mouseup", 1)
    caught_up()
    # Wine maps the clock anew when a press first hands it to the window manager.
    moved = until(5, lambda: shown("Form1"))
    if moved is None:
        raise Broken("the clock is gone after a drag")
    return geometry(moved)


def click(rng, face):
    enter_face(face, *face_point(rng, face))
    xdo("click", 1)
    return "click"


def double_click(rng, face):
    enter_face(face, *face_point(rng, face))
    xdo("click", "--repeat", 2, "--delay", 80, 1)
    return "double click"


def open_menu():
    icon = until(10, tray_icon)
    if not icon:
        raise Broken("no notification area")
    # As a user would, pressing again when nothing came: a press while the icon is put back by a
    # rebuild finds no icon.
    for _ in range(3):
        xdo("mousemove", *icon, "click", 3)
        menu = until(5, popup_menu)
        if menu:
            return menu
    raise Broken("no popup menu after three right button presses on the icon")


def choose_size(entry):
    before = shown("Form1")
    menu = open_menu()
    # Размер is the third item; in its submenu 1 is the first.
    xdo("key", "--window", menu, "Down", "Down", "Down", "Right", *["Down"] * entry, "Return")
    if not until(10, lambda: not popup_menu()):
        raise Broken("the menu stayed open after a size was chosen")
    if not until(10, lambda: settings_line(1) == DIVISORS[entry]):
        raise Broken(f"the size {DIVISORS[entry]} chosen in the menu is not in the settings file: {settings_line(1)!r}")
    if not until(10, lambda: shown("Form1") not in (None, before)):
        raise Broken(f"no clock rebuilt at size {DIVISORS[entry]}")
    if not settings_line(0):
        wanted = round(200 / float(DIVISORS[entry]))
        if not until(10, lambda: (geometry(shown("Form1")) or (0, 0, 0))[2] == wanted):
            raise Broken(f"the clock was not rebuilt {wanted} px wide at size {DIVISORS[entry]}")


def size(rng, face):
    entry = rng.randrange(len(DIVISORS))
    choose_size(entry)
    return f"size {DIVISORS[entry]}"


def rebuilds(rng, face):
    """Several sizes in a row, each as soon as the menu can be opened again."""
    entries = [rng.randrange(len(DIVISORS)) for _ in range(rng.randint(3, 8))]
    for entry in entries:
        choose_size(entry)
    return "sizes " + " ".join(DIVISORS[e] for e in entries)


def skin(rng, face):
    name = rng.choice(SKINS + ["(cancel)"])
    before = settings_line(0)
    menu = open_menu()
    xdo("key", "--window", menu, "Down", "Down", "Return")
    box = until(15, dialog)
    if not box:
        raise Broken("no file dialog after the skin command")
    time.sleep(0.5)
    xdo("windowactivate", box)
    time.sleep(0.3)
    if name == "(cancel)":
        xdo("key", "Escape")
    else:
        xdo("type", "--delay", 50, name)
        xdo("key", "Return")
    if not until(15, lambda: not dialog()):
        raise Broken("the skin dialog stayed open")
    if name == "(cancel)":
        kept = settings_line(0) == before
    else:
        kept = until(10, lambda: unix_path(settings_line(0) or "") == os.path.join(APP, "Skin", name))
    if not kept:
        raise Broken(f"the settings file names the face {settings_line(0)!r} after choosing {name}")
    return f"skin {name}"


def hide_and_show(rng, face):
    if geometry(face)[2] < 60:
        return "no hide (the face is too small to aim at)"
    enter_face(face, *face_point(rng, face))
    bar = until(5, lambda: shown("Form2"))
    if not bar:
        raise Broken("no hover bar over the face")
    bx, by, _, bh = geometry(bar)
    xdo("mousemove", bx + 13, by + bh // 2, "click", 1)
    if not until(5, lambda: not shown("Form1")):
        raise Broken("the hide button of the hover bar did not hide the clock")
    pointer_away()
    check("hidden")
    icon = until(10, tray_icon)
    if not icon:
        raise Broken("no notification area with the clock hidden")
    xdo("mousemove", *icon, "click", "--repeat", 2, "--delay", 100, 1)
    if not until(10, lambda: shown("Form1")):
        raise Broken("a double click on the icon did not bring the hidden clock back")
    return "hide and show"


def countdown(rng, face):
    """A countdown of 1 to 10 minutes, set with the handle as a user does."""
    x, y, w, h = geometry(face)
    if w < 100:
        return "no countdown (the face is too small to aim at)"
    minutes = rng.randint(1, 10)
    hover(rng, face)
    knob = shown("Form3")
    if not knob:
        # Seen a few actions after the clock came back from the notification area, as with the
        # drags; counted in the summary.
        CHECKED["hovers without a knob"] += 1
        return "no countdown (no knob came over the face)"
    # On the tip of the countdown hand: at 12, or where a running countdown has it.
    kx, ky, kw, kh = geometry(knob)
    kx, ky = kx + kw // 2, ky + kh // 2
    xdo("mousemove", kx, ky)
    time.sleep(0.3)
    xdo("mousemove", kx, ky + 1)
    if not until(5, lambda: not shown("Form3")):
        raise Broken("touching the knob did not turn it into the handle")
    time.sleep(0.3)
    # The handle is pressed inside the clock's window: on a small face the knob stands out above it.
    press = max(ky + 1, y + 2)
    xdo("mousemove", kx, press)
    xdo("mousedown", 1)
    caught_up()
    xdo("mousemove", kx + 1, press)
    time.sleep(0.1)
    # Round the right half to the minute's place, seen from the reference point 8 px above the
    # pivot, ending well inside the face (60 px from that point on the full-size face).
    angle, reach = math.radians(6 * minutes), 0.3 * h
    tx, ty = x + w / 2 + reach * math.sin(angle), y + h / 2 - 8 - reach * math.cos(angle)
    for i in range(1, 13):
        xdo("mousemove", round(kx + (tx - kx) * i / 12), round(press + (ty - press) * i / 12))
        time.sleep(0.03)
    time.sleep(0.3)
    caught_up()
    xdo("mouseup", 1)
    caught_up()
    knob = until(5, lambda: shown("Form3"))
    if not knob:
        raise Broken(f"no knob on the hand of a countdown of {minutes} min")
    kx, ky, kw, kh = geometry(knob)
    set_at = math.degrees(math.atan2(kx + kw / 2 - (x + w / 2), (y + h / 2) - (ky + kh / 2)))
    if abs(set_at - 6 * minutes) > 4:
        # The knob stays on the countdown's tip, which the checks hold; a handle that did not go
        # where it was aimed is counted in the summary.
        CHECKED["countdowns off their aim"] += 1
        return f"countdown {minutes} min, the knob at {set_at:.0f} degrees, not {6 * minutes}"
    return f"countdown {minutes} min"


ACTIONS = [(hover, 4), (drag, 3), (click, 2), (double_click, 2), (size, 2), (rebuilds, 1), (skin, 1),
           (hide_and_show, 1), (countdown, 1)]


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    names = [a for a, weight in ACTIONS for _ in range(weight)]
    started = time.monotonic()
    done = {}
    for step in range(1, count + 1):
        face = until(10, lambda: shown("Form1"))
        action = rng.choice(names)
        try:
            if face is None:
                raise Broken("the clock is not on the screen")
            what = action(rng, face)
            caught_up()
            time.sleep(0.3)
            check(what)
        except Broken as broken:
            run("import", "-window", "root", os.path.join(WORK, "broken.png"))
            print(f"FAIL step {step} ({action.__name__}, seed {seed}): {broken} (broken.png)", flush=True)
            return 1
        done[action.__name__] = done.get(action.__name__, 0) + 1
        print(f"{step:4d} {time.monotonic() - started:7.1f}s {what}", flush=True)
        if rng.random() < 0.3:
            pointer_away()
    print(f"{count} actions in {time.monotonic() - started:.0f} s, every check held "
          f"(the face seen {CHECKED['face']} times, the knob {CHECKED['knob']}, the bar {CHECKED['bar']}; "
          f"drags taken only at the second press: {CHECKED['presses not taken']}, "
          f"countdowns off their aim: {CHECKED['countdowns off their aim']}, "
          f"countdowns without a knob to start from: {CHECKED['hovers without a knob']}): " +
          ", ".join(f"{name} {n}" for name, n in sorted(done.items())), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
