"""atspi_tree.py PROGRAM: starts the program and checks what a screen reader reads:
the names and roles of the main window's controls, that no name gives a key's value
away or is made of blanks, and the announcements of the number and of a right pick
(real key presses through xdotool)."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def pump(seconds, until=lambda: False):
    """Runs the event loop for up to `seconds`, or until `until()` holds."""
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while ctx.pending():
            ctx.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def find_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for child in app:
            if child is not None and child.getRoleName() == "frame" and child.name == "DrobinekPlus":
                return child
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    program = sys.argv[1]
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda e: announced.append(e.source.description or ""), "object:property-change:accessible-description")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([program], env=env)
    try:
        frame = None
        end = time.monotonic() + 30
        while frame is None and time.monotonic() < end:
            pump(0.2)
            frame = find_frame()
        check(frame is not None, "the main window is in the tree")
        if frame is None:
            return
        check(pump(10, lambda: re.fullmatch(r"liczba [0-6]", frame.description or "") is not None),
              "the window's text is the number: %r" % frame.description)

        nodes = list(walk(frame))
        for node, depth in nodes:
            print("  " * depth + "%s %r" % (node.getRoleName(), node.name))
        names = [(n.getRoleName(), n.name or "") for n, _ in nodes]
        check(("push button", "Dalej") in names, "the next button is named Dalej")
        check(("push button", "Powtórz liczbę") in names, "the replay button is named Powtórz liczbę")
        check(all(not (name and not name.strip()) for _, name in names), "no item is named by blanks")
        keys = [n for n, _ in nodes if re.match(r"klawisz ", n.name or "")]
        check(sorted(k.name for k in keys) == ["klawisz %d z 4" % i for i in range(1, 5)],
              "four keys named by their position: %s" % [k.name for k in keys])
        check(all(k.getRoleName() == "push button" for k in keys),
              "keys are buttons: %s" % [k.getRoleName() for k in keys])

        # A right pick by keyboard, announced: Space on each key in turn, from the first.
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "^DrobinekPlus$"], check=True,
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)
        right = lambda: any(a.endswith(", dobrze") for a in announced)
        for _ in range(4):
            subprocess.run(["xdotool", "key", "space"], check=True)
            if pump(3, right):
                break
            subprocess.run(["xdotool", "key", "Down"], check=True)
        check(right(), "a right pick is announced: %s" % announced)
        picked = [k.name for k in keys if k.name.endswith(", wybrany")]
        check(len(picked) == 1, "the picked key says so: %s" % [k.name for k in keys])
        before = len(announced)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        check(pump(5, lambda: any(re.fullmatch(r"liczba [0-6]", a) for a in announced[before:])),
              "the next number is announced: %s" % announced[before:])

        # The settings dialog, opened from the menu by keyboard: its plus and minus buttons.
        subprocess.run(["xdotool", "key", "--delay", "100", "F10", "Return"], check=True)
        app = frame.parent
        wanted = {"Liczba klawiszy: 4, zwiększ", "Liczba klawiszy: 4, zmniejsz",
                  "Największa pokazywana liczba: 6, zwiększ", "Największa pokazywana liczba: 6, zmniejsz"}

        def dialog_names():
            return {n.name for top in app if top is not None and top != frame
                    for n, _ in walk(top) if n.getRoleName() == "push button"}
        check(pump(10, lambda: wanted <= dialog_names()),
              "the dialog's plus and minus name their field and value: %s" % sorted(dialog_names()))
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


main()
if failures:
    sys.exit(1)
print("atspi: all checks passed")
