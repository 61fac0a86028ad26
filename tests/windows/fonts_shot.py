#!/usr/bin/env python3
"""Reads screenshots for tests/windows/fonts.

  fonts_shot.py arrow BUTTON.ppm
      the next button's arrow ("--------->", green 0x008000 when enabled): prints its
      length (the green's width) and the thickness of its shaft (the middle height of the
      green in each column of its left half)
  fonts_shot.py caption BAR.ppm
      a title bar drawn by Wine (the title on the caption's colour, grey buttons at its
      right): prints the blank between the title's last letter and the first button
"""
import statistics
import sys
from collections import Counter

sys.dont_write_bytecode = True  # nothing written beside the sources
import ppm  # noqa: E402


def green(p):
    r, g, b = p
    return g > 80 and g > r + 50 and g > b + 50


def arrow(path):
    w, h, px = ppm.read(path)
    columns = {x: [y for y in range(h) if green(px(x, y))] for x in range(w)}
    xs = [x for x, ys in columns.items() if ys]
    if not xs:
        sys.exit("fonts_shot: no green arrow in %s" % path)
    left, right = min(xs), max(xs)
    shaft = [len(columns[x]) for x in range(left, left + (right - left) // 2) if columns[x]]
    print(right - left + 1, int(statistics.median(shaft)))


def caption(path):
    w, h, px = ppm.read(path)
    # The caption's own colour (the most frequent), and what differs from it: the
    # title's letters (dark or light, as the theme has them) and the buttons (neutral
    # greys: their face, edges and glyph, whatever the theme's shades).
    bar = Counter(px(x, y) for x in range(w) for y in range(h)).most_common(1)[0][0]
    on_bar = lambda p: max(abs(a - b) for a, b in zip(p, bar)) < 24
    # Neither the letters' black nor their white: a button's face and edges.
    grey = lambda p: max(p) - min(p) <= 16 and 80 < max(p) < 250 and not on_bar(p)
    # The bar's own rows: mostly its colour (not a frame's edge above or below it).
    rows = [y for y in range(h) if sum(on_bar(px(x, y)) for x in range(w)) > w // 2]
    text = [x for x in range(w) if any(not on_bar(px(x, y)) for y in rows)]
    buttons = [x for x in range(w // 2, w) if sum(grey(px(x, y)) for y in rows) > len(rows) // 2]
    if not text or not buttons:
        sys.exit("fonts_shot: no title or no buttons in %s" % path)
    # The first button's edge: its columns left of the grey ones, still mostly not
    # the caption's colour (a light edge).
    left = min(buttons)
    while left > 0 and sum(not on_bar(px(left - 1, y)) for y in rows) > len(rows) // 3:
        left -= 1
    last_letter = max((x for x in text if x < left), default=None)
    if last_letter is None:
        sys.exit("fonts_shot: no title left of the buttons in %s" % path)
    print(left - last_letter - 1)


{"arrow": arrow, "caption": caption}[sys.argv[1]](sys.argv[2])
