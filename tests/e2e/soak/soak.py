"""Random user actions on a running clock, with what must hold checked after each one.

    soak.py COUNT SEED

Run by soak.sh, which starts the desktop and the clock and sets WORK, CLOCK_PID, TRAY_HOST_CLASS
and SOAK_KEEP_GOING in the environment. The same seed gives the same actions (the
same path through them as long as the program answers the same). Prints one line per action, then
a summary; exits 1 at the first broken check, naming the action and the check, or with
SOAK_KEEP_GOING=1 at the end, with each kind of broken check counted.
"""
import math
import os
import random
import re
import subprocess
import sys
import time

WORK = os.environ["WORK"]
CLOCK_PID = int(os.environ["CLOCK_PID"])
TRAY_HOST_CLASS = os.environ.get("TRAY_HOST_CLASS", "trayer")
# A long run goes on past a broken check (not past a crash) and counts each kind at the end.
KEEP_GOING = os.environ.get("SOAK_KEEP_GOING") == "1"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from clock_invariants import DIVISORS, bar_fault, disc_fault, knob_fault, settings_fault  # noqa: E402
X_DESKTOP = os.path.join(HERE, "..", "lib", "x_desktop.py")
APP = os.path.join(WORK, "app")
SETTINGS = os.path.join(APP, "ZapisNastroika.txt")
SKINS = sorted(os.listdir(os.path.join(APP, "Skin")))


CHECKED = {"face": 0, "knob": 0, "bar": 0, "flags": 0}


class Broken(Exception):
    pass


def run(*args, check=False):
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise Broken(f"{' '.join(args)} failed: {done.stderr.strip()}")
    return done.stdout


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

def program_windows():
    for _ in range(5):
        done = subprocess.run(["xdotool", "search", "--class", "roundclock"], capture_output=True, text=True)
        if "X Error" not in done.stderr:
            break
        time.sleep(0.05)
    return [int(w) for w in done.stdout.split()]


def info(window):
    return run("xwininfo", "-id", str(window))


def mapped(window):
    return "Map State: IsViewable" in info(window)


def geometry(window):
    text = info(window)
    found = [re.search(pattern + r"\s+(-?\d+)", text) for pattern in
             ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:")]
    return tuple(int(m.group(1)) for m in found) if all(found) else None


def role(window):
    m = re.search(r'= "(.*)"', run("xprop", "-id", str(window), "WM_WINDOW_ROLE"))
    return m.group(1) if m else None


def desktop(window):
    """The workspace WINDOW is on, None when it names none (override-redirect) or is on all."""
    m = re.search(r"= (\d+)", run("xprop", "-id", str(window), "_NET_WM_DESKTOP"))
    return int(m.group(1)) if m and int(m.group(1)) != 0xFFFFFFFF else None


def current_desktop():
    m = re.search(r"= (\d+)", run("xprop", "-root", "_NET_CURRENT_DESKTOP"))
    return int(m.group(1)) if m else 0


def shown(wanted):
    """The program's window of the role WANTED that the user sees on this workspace, or None. KWin
    keeps the windows of other workspaces mapped, so being mapped is not enough."""
    for window in program_windows():
        if role(window) == wanted and mapped(window) and desktop(window) in (None, current_desktop()):
            return window
    return None


def parent(window):
    m = re.search(r"Parent window id: (0x[0-9a-f]+)", run("xwininfo", "-children", "-id", str(window)))
    return int(m.group(1), 16) if m else 0


def tray_icon():
    for window in program_windows():
        if not mapped(window):
            continue
        up = window
        for _ in range(8):
            up = parent(up)
            if not up:
                break
            if f'"{TRAY_HOST_CLASS}"' in run("xprop", "-id", str(up), "WM_CLASS"):
                return window
    return None


def popup_menu():
    root = int(re.search(r"Window id: (0x[0-9a-f]+)", run("xwininfo", "-root")).group(1), 16)
    for window in program_windows():
        text = info(window)
        if "Override Redirect State: yes" in text and "IsViewable" in text and role(window) is None \
                and parent(window) == root:
            return window
    return None


def dialog():
    for window in program_windows():
        if "_NET_WM_STATE_MODAL" in run("xprop", "-id", str(window), "_NET_WM_STATE") and mapped(window):
            return window
    return None


def settings_line(index):
    """Line INDEX of the settings file (0: the face picture, 1: the size divisor), or None."""
    try:
        return open(SETTINGS, "rb").read().decode(errors="replace").split("\r\n")[index]
    except (OSError, IndexError):
        return None


def screen_size():
    m = re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo"))
    return int(m.group(1)), int(m.group(2))


def caught_up():
    face = shown("Form1")
    if face and subprocess.run(["python3", X_DESKTOP, "ping", str(face), "10"]).returncode != 0:
        raise Broken("the program did not answer a ping within 10 s")


# ---- the invariants ----

def check(action):
    if subprocess.run(["kill", "-0", str(CLOCK_PID)], capture_output=True).returncode != 0:
        raise Broken("the clock process is gone (a crash?)")
    log = open(os.path.join(WORK, "clock.log"), errors="replace").read()
    for sign in ("Segmentation", "AddressSanitizer", "runtime error:", "Aborted"):
        if sign in log:
            raise Broken(f"the clock's log reports '{sign}'")
    mine = os.path.realpath(os.path.join(APP, "roundclock"))
    clocks = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            clocks += os.path.realpath(f"/proc/{pid}/exe") == mine
        except OSError:
            pass
    if clocks != 1:
        raise Broken(f"{clocks} clock processes, not one")

    # Each flag is told once: a long run goes on past it.
    asked = [line.strip() for line in open(os.path.join(WORK, "attention.log")) if not line.startswith("watching")]
    asked, CHECKED["flags"] = asked[CHECKED["flags"]:], len(asked)
    if asked:
        raise Broken(f"the window manager flagged the program's windows as demanding attention: {'; '.join(asked)}")

    if os.path.exists(SETTINGS):
        fault = settings_fault(open(SETTINGS, "rb").read(), lambda line: line.decode(errors="replace"))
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
    sw, sh = screen_size()
    if x < 0 or y < 0 or x + w > sw or y + h > sh:
        raise Broken(f"the face ({w}x{h} at {x},{y}) is not wholly on the {sw}x{sh} screen")

    knob = shown("Form3")
    if knob is not None:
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
    """A point of the face away from the knob, the bell and the hover bar, and above the countdown's
    read-out, which starts a seventh of the face below the pivot: a label, empty or not, takes the
    pointer for itself, and a move over it brings no hover bar."""
    x, y, w, h = geometry(face)
    return x + w // 2 + rng.randint(-w // 5, w // 5), y + h // 2 + rng.randint(0, max(0, h // 7 - 2))


def enter_face(face, px, py):
    xdo("mousemove", px - 5, py - 5)
    time.sleep(0.2)
    xdo("mousemove", px, py)


def pointer_away():
    _, sh = screen_size()
    xdo("mousemove", 5, sh - 5)


def hover(rng, face):
    enter_face(face, *face_point(rng, face))
    until(5, lambda: shown("Form3"))
    return "hover"


def drag(rng, face):
    x, y, w, h = geometry(face)
    sw, sh = screen_size()
    px, py = face_point(rng, face)
    # A place where the whole face stays on the screen: the user's drag does not take it off.
    nx, ny = rng.randint(0, max(0, sw - w)), rng.randint(30, max(30, sh - h))
    enter_face(face, px, py)
    time.sleep(0.2)
    xdo("mousedown", 1)
    caught_up()
    for i in range(1, 11):
        xdo("mousemove", px + (nx - x) * i // 10, py + (ny - y) * i // 10)
        time.sleep(0.03)
    caught_up()
    xdo("mouseup", 1)
    caught_up()
    moved = shown("Form1")
    if moved is None:
        raise Broken("the clock is gone after a drag")
    mx, my, _, _ = geometry(moved)
    if abs(mx - nx) > 3 or abs(my - ny) > 3:
        raise Broken(f"the face dragged to {nx},{ny} is at {mx},{my}")
    return f"drag to {nx},{ny}"


def click(rng, face):
    px, py = face_point(rng, face)
    enter_face(face, px, py)
    xdo("click", 1)
    return "click"


def double_click(rng, face):
    px, py = face_point(rng, face)
    enter_face(face, px, py)
    xdo("click", "--repeat", 2, "--delay", 80, 1)
    return "double click"


def open_menu():
    icon = until(10, tray_icon)
    if not icon:
        raise Broken("no icon in the notification area")
    x, y, w, h = geometry(icon)
    xdo("mousemove", x + w // 2, y + h // 2, "click", 3)
    if not until(5, popup_menu):
        raise Broken("no popup menu after a right button press on the icon")


def size(rng, face):
    entry = rng.randrange(len(DIVISORS))
    open_menu()
    xdo("key", "Down", "Down", "Down", "Right")
    time.sleep(0.3)
    if entry:
        xdo("key", *["Down"] * entry)
    xdo("key", "Return")
    if not until(5, lambda: not popup_menu()):
        raise Broken("the menu stayed open after a size was chosen")
    if not until(5, lambda: settings_line(1) == DIVISORS[entry]):
        raise Broken(f"the size {DIVISORS[entry]} chosen in the menu is not in the settings file: {settings_line(1)!r}")
    return f"size {DIVISORS[entry]}"


def skin(rng, face):
    name = rng.choice(SKINS + ["(cancel)"])
    before = settings_line(0)
    open_menu()
    xdo("key", "Down", "Down", "Return")
    box = until(10, dialog)
    if not box:
        raise Broken("no open dialog after the skin command")
    time.sleep(0.3)
    if name == "(cancel)":
        xdo("key", "Escape")
    else:
        xdo("type", "--delay", 20, name)
        xdo("key", "Return")
    if not until(10, lambda: not dialog()):
        raise Broken("the skin dialog stayed open")
    wanted = before if name == "(cancel)" else os.path.join(APP, "Skin", name)
    if not until(5, lambda: settings_line(0) == wanted):
        raise Broken(f"the settings file names the face {settings_line(0)!r}, not {wanted!r}")
    return f"skin {name}"


def hide_and_show(rng, face):
    px, py = face_point(rng, face)
    enter_face(face, px, py)
    bar = until(5, lambda: shown("Form2"))
    if not bar:
        x, y, w, h = geometry(face) or (0, 0, 0, 0)
        under = re.search(r"WINDOW=(\d+)", run("xdotool", "getmouselocation", "--shell"))
        under = int(under.group(1)) if under else 0
        raise Broken(f"no hover bar over the face: the pointer at {px},{py} over window {under:#x} "
                     f"(the face {face:#x} in {parent(face):#x}, {w}x{h} at {x},{y}), "
                     f"{companions_state()}")
    bx, by, _, _ = geometry(bar)
    xdo("mousemove", bx + 13, by + 8, "click", 1)
    if not until(5, lambda: not shown("Form1")):
        raise Broken("the hide button of the hover bar did not hide the clock")
    pointer_away()
    check("hidden")
    double_click_icon()
    if not until(10, lambda: shown("Form1")):
        raise Broken("a double click on the icon did not bring the hidden clock back")
    return "hide and show"


def countdown(rng, face):
    """A countdown of 1 to 10 minutes, set with the handle as a user does."""
    x, y, w, h = geometry(face)
    if w < 100:
        return "no countdown (the face is too small to aim at)"
    minutes = rng.randint(1, 10)
    # The knob goes with the hover bar, five seconds after the bar came, unless a countdown runs;
    # a bar near its end would take the knob away under the pointer. A new one is waited for.
    until(6, lambda: not shown("Form2"))
    hover(rng, face)
    knob = shown("Form3")
    if not knob:
        raise Broken("no knob after the pointer came over the face")
    # On the tip of the countdown hand: at 12, or where a running countdown has it.
    kx, ky, kw, kh = geometry(knob)
    kx, ky = kx + kw // 2, ky + kh // 2
    xdo("mousemove", kx, ky + 1)
    time.sleep(0.2)
    xdo("mousemove", kx, ky + 2)
    if not until(5, lambda: not shown("Form3")):
        raise Broken("touching the knob did not turn it into the handle")
    # The handle is pressed a little towards the pivot from the knob's centre: on a small face the
    # tip of a running countdown's hand, and so the knob, stands on the rim, where the part of the
    # handle off the face is not the clock's to take.
    cx, cy = x + w / 2, y + h / 2
    reach = max(1.0, math.hypot(cx - kx, cy - ky))
    px, py = round(kx + 6 * (cx - kx) / reach), round(ky + 6 * (cy - ky) / reach)
    xdo("mousemove", px, py)
    time.sleep(0.2)
    xdo("mousedown", 1)
    caught_up()
    xdo("mousemove", px + 1, py)
    # Round the right half until the handle's centre, which keeps its distance from the pointer,
    # stands at the minute's place, 60 px from the reference point 8 px above the pivot.
    angle = math.radians(6 * minutes)
    tx, ty = cx + 60 * math.sin(angle) - (kx - px), cy - 8 - 60 * math.cos(angle) - (ky - py)
    for i in range(1, 13):
        xdo("mousemove", round(px + (tx - px) * i / 12), round(py + (ty - py) * i / 12))
        time.sleep(0.03)
    time.sleep(0.3)
    xdo("mouseup", 1)
    caught_up()
    knob = until(5, lambda: shown("Form3"))
    if not knob:
        raise Broken(f"no knob on the hand of a countdown of {minutes} min: the face at {geometry(face)}, "
                     f"{companions_state()}")
    kx, ky, kw, kh = geometry(knob)
    set_at = math.degrees(math.atan2(kx + kw / 2 - (x + w / 2), (y + h / 2) - (ky + kh / 2)))
    if abs(set_at - 6 * minutes) > 4:
        raise Broken(f"the knob stands at {set_at:.0f} degrees, not on a countdown of {minutes} min "
                     f"({6 * minutes} degrees)")
    return f"countdown {minutes} min"


def companions_state():
    """The pointer and the program's knob and hover bar windows, for a failure's message, with a
    screenshot beside the logs."""
    run("import", "-window", "root", "-depth", "8", os.path.join(WORK, f"failed-{time.monotonic():.0f}.png"))
    pointer = run("xdotool", "getmouselocation").strip()
    windows = [f"{role(w)} {w:#x} {'mapped' if mapped(w) else 'unmapped'} at {geometry(w)}"
               for w in program_windows() if role(w) in ("Form2", "Form3")]
    return f"the pointer {pointer}; {'; '.join(windows) or 'no knob or bar windows'}"


def double_click_icon():
    icon = until(10, tray_icon)
    if not icon:
        raise Broken("no icon in the notification area")
    x, y, w, h = geometry(icon)
    xdo("mousemove", x + w // 2, y + h // 2, "click", "--repeat", 2, "--delay", 80, 1)


def workspace(rng, face):
    # Away to the second workspace and back: the clock's companions must not stay there alone.
    # A double click on the icon there must bring the clock to that workspace, and back on the
    # first one, to this one again.
    xdo("set_desktop", 1)
    time.sleep(0.8)
    if shown("Form3") and not shown("Form1"):
        raise Broken("the knob stays on the other workspace without the clock")
    double_click_icon()
    if not until(5, lambda: shown("Form1")):
        raise Broken("a double click on the icon on another workspace did not show the clock there")
    xdo("set_desktop", 0)
    time.sleep(0.5)
    if not shown("Form1"):
        double_click_icon()
        if not until(5, lambda: shown("Form1")):
            raise Broken("back on the first workspace, a double click on the icon did not show the clock there")
    return "workspace switch, and show there"


ACTIONS = [(hover, 4), (drag, 3), (click, 2), (double_click, 2), (size, 2), (skin, 1),
           (hide_and_show, 1), (workspace, 1), (countdown, 1)]


def recover():
    """After a broken check, back to a clock on the first workspace with nothing held or open."""
    xdo("mouseup", 1)
    xdo("key", "Escape")
    xdo("set_desktop", 0)
    pointer_away()
    if not until(3, lambda: shown("Form1")):
        try:
            double_click_icon()
        except Broken:
            return
        until(10, lambda: shown("Form1"))


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    names = [a for a, weight in ACTIONS for _ in range(weight)]
    started = time.monotonic()
    done, broken_kinds = {}, {}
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
            print(f"FAIL step {step} ({action.__name__}, seed {seed}): {broken}", flush=True)
            alive = subprocess.run(["kill", "-0", str(CLOCK_PID)], capture_output=True).returncode == 0
            if not KEEP_GOING or not alive:
                return 1
            # What broke, without its figures and its list of windows, after which action.
            kind = action.__name__ + ": " + re.sub(r"-?\d+(\.\d+)?", "#", str(broken).split(":")[0])
            broken_kinds[kind] = broken_kinds.get(kind, 0) + 1
            recover()
            continue
        done[action.__name__] = done.get(action.__name__, 0) + 1
        print(f"{step:4d} {time.monotonic() - started:7.1f}s {what}", flush=True)
        if rng.random() < 0.3:
            pointer_away()
    actions = ", ".join(f"{name} {n}" for name, n in sorted(done.items()))
    seen = f"the face seen {CHECKED['face']} times, the knob {CHECKED['knob']}, the bar {CHECKED['bar']}"
    if broken_kinds:
        print(f"{count} actions in {time.monotonic() - started:.0f} s, {sum(broken_kinds.values())} broke a check "
              f"({seen}; {actions}):", flush=True)
        for kind, n in sorted(broken_kinds.items(), key=lambda item: -item[1]):
            print(f"  {n} x {kind}", flush=True)
        return 1
    print(f"{count} actions in {time.monotonic() - started:.0f} s, every check held ({seen}): {actions}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
