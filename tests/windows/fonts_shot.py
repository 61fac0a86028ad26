#!/usr/bin/env python3
"""Reads screenshots for tests/windows/fonts.

  fonts_shot.py arrow BUTTON.ppm
      the next button's arrow ("--------->", green 0x008000 when enabled): prints its
      length (the green's width) and the thickness of its shaft (the middle height of the
      green in each column of its left half)
  fonts_shot.py caption BAR.ppm
      a title bar drawn by Wine (light text on the caption's colour, the buttons at its
      right): prints the blank between the title's last letter and the first button
"""
import statistics
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at : at + 1].isspace():
            at += 1
        end = at
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(int(data[at:end]))
        at = end
    w, h = fields[1], fields[2]
    pixels = data[at + 1 :]

    def px(x, y):
        i = 3 * (y * w + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]

    return w, h, px


def green(p):
    r, g, b = p
    return g > 80 and g > r + 50 and g > b + 50


def arrow(path):
    w, h, px = read_ppm(path)
    columns = {x: [y for y in range(h) if green(px(x, y))] for x in range(w)}
    xs = [x for x, ys in columns.items() if ys]
    if not xs:
        sys.exit("fonts_shot: no green arrow in %s" % path)
    left, right = min(xs), max(xs)
    shaft = [len(columns[x]) for x in range(left, left + (right - left) // 2) if columns[x]]
    print(right - left + 1, int(statistics.median(shaft)))


def caption(path):
    w, h, px = read_ppm(path)
    light = lambda p: min(p) > 215
    grey = lambda p: all(170 < c < 215 for c in p) and max(p) - min(p) < 12
    text = [x for x in range(w) if any(light(px(x, y)) for y in range(h))]
    buttons = [x for x in range(w // 2, w) if sum(grey(px(x, y)) for y in range(h)) > h // 3]
    if not text or not buttons:
        sys.exit("fonts_shot: no title or no buttons in %s" % path)
    first_button = min(buttons)
    last_letter = max(x for x in text if x < first_button)
    print(first_button - last_letter - 1)


{"arrow": arrow, "caption": caption}[sys.argv[1]](sys.argv[2])
