#!/usr/bin/env python3
"""Where the settings dialog's controls stand, read from its table in src/ui/u_parametry.cpp.

  dialog_place.py SOURCE size
      the dialog's fixed size: "WIDTH HEIGHT"
  dialog_place.py SOURCE note
      the warnings note's line at the dialog's foot: "X Y WIDTH HEIGHT"
  dialog_place.py SOURCE NAME
      the middle of the control NAME in the dialog's client area, in its design pixels:
      "X Y" (a control in a box stands in the box's client area, kKlient from its
      corner; a frame's choices stand on the frame's parent, as the dialog builds them)

The tests of the Windows program click the dialog's controls by their names, so a
control moved in the table moves the click with it.
"""
import re
import sys


def table(source):
    text = open(source, encoding="utf-8").read()
    klient = re.search(r"constexpr QPoint kKlient\((\d+), (\d+)\);", text)
    size = re.search(r"setFixedSize\((\d+), (\d+)\);", text)
    note = re.search(r"constexpr QRect kMiejsceUwagi\((\d+), (\d+), (\d+), (\d+)\);", text)
    if not klient or not size or not note:
        sys.exit("dialog_place: no kKlient, kMiejsceUwagi or setFixedSize in %s" % source)
    rows = {}
    for entry in re.split(r"\n\s*Kontrolka\{", text.split("constexpr std::array kKontrolki{", 1)[1])[1:]:
        name = re.search(r'\.name = "(\w+)"', entry)
        place = re.search(r"\.place = \{(\d+), (\d+), (\d+), (\d+)\}", entry)
        if not name or not place:
            sys.exit("dialog_place: a row without a name or a place: %s" % entry[:80])
        group = re.search(r'\.group = "(\w+)"', entry)
        kind = re.search(r"\.kind = Kind::(\w+)", entry).group(1)
        rows[name.group(1)] = (kind, group.group(1) if group else None, tuple(map(int, place.groups())))
    return (int(klient.group(1)), int(klient.group(2))), tuple(map(int, size.groups())), \
        tuple(map(int, note.groups())), rows


def corner(rows, klient, name):
    """The top left corner of NAME's rectangle in the dialog's client area."""
    kind, group, (x, y, _, _) = rows[name]
    while group:
        gkind, parent, (gx, gy, _, _) = rows[group]
        if gkind == "Box":
            x, y = x + gx + klient[0], y + gy + klient[1]
        # A frame's choices stand on the frame's parent, at their own places.
        group = parent
    return x, y


def main():
    klient, size, note, rows = table(sys.argv[1])
    if sys.argv[2] in ("size", "note"):
        print(*(size if sys.argv[2] == "size" else note))
        return
    name = sys.argv[2]
    if name not in rows:
        sys.exit("dialog_place: no control %s" % name)
    x, y = corner(rows, klient, name)
    _, _, (_, _, w, h) = rows[name]
    print(x + w // 2, y + h // 2)


main()
