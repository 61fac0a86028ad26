#!/usr/bin/env python3
"""Reads screenshots of the Windows program for tests/windows/results-window.

  results_shot.py menu MENU.ppm [N]
      the middle (x) of the menu bar's N-th item (the second when not given), from a
      picture of the bar
  results_shot.py window WYNIKI.ppm wyniki.csv
      checks the picture of the "Wyniki" window against the results file: the bars of
      both charts (per number 0..6: questions asked, first picks right in per cent)
      stand where and as high as the file says, and the confusion table shades exactly
      the cells (number asked, number wrongly picked) of the file
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import ppm  # noqa: E402

ASKED = (0x1F, 0x5F, 0xBF)  # AskedBarColour()
RIGHT = (0x2E, 0x8B, 0x57)  # RightBarColour()
DIAGONAL = (0xE0, 0xE0, 0xE0)  # the confusion table's cells of a number with itself


def runs(values, gap=1):
    """Groups sorted integers into runs [first, last] with at most `gap` between them."""
    out = []
    for v in sorted(values):
        if out and v - out[-1][1] <= gap:
            out[-1][1] = v
        else:
            out.append([v, v])
    return out


def menu(path, n=2):
    w, h, px = ppm.read(path)
    ink = [x for x in range(w) if any(sum(px(x, y)) < 300 for y in range(h))]
    words = runs(ink, gap=6)
    print((words[n - 1][0] + words[n - 1][1]) // 2 if len(words) >= n else "")


def summary(csv):
    """Per number: questions, first picks right; the wrong (asked, picked) pairs."""
    asked, right, wrong = [0] * 7, [0] * 7, set()
    for line in open(csv, encoding="utf-8").read().splitlines()[1:]:
        # Five columns, then the settings' (older files have none).
        _, target, _, picks, first = line.split(",")[:5]
        if not picks:
            continue  # not answered: counted apart, not in the bars
        n = int(target)
        asked[n] += 1
        right[n] += int(first)
        for pick in picks.split():
            k = int(pick.split("@")[0])
            if k != n:
                wrong.add((n, k))
    return asked, right, wrong


def bars(w, h, px, colour):
    """The bars of one colour, left to right: (middle x, left, right, height)."""
    columns = {}
    for x in range(w):
        ys = [y for y in range(h) if px(x, y) == colour]
        if ys:
            columns[x] = max(b - a + 1 for a, b in runs(ys))
    out = []
    for a, b in runs(columns):
        middle = (a + b) // 2
        out.append((middle, a, b, columns[middle]))
    return out


def window(path, csv):
    w, h, px = ppm.read(path)
    asked, right, wrong = summary(csv)
    percent = [(200 * r + a) // (2 * a) if a else 0 for a, r in zip(asked, right)]  # rounded half up
    problems = []

    # Both charts have the same plot height H: a number's bar is asked/top * H high in
    # the first (top: the smallest multiple of 4 from 4 up that holds the most asked)
    # and percent/100 * H in the second.  The bars stand in 7 equal slots, 0.6 of a slot
    # wide: the distance of two bars' middles is the difference of their numbers in slots.
    most = max(asked)
    top = max(4, (most + 3) // 4 * 4)
    blue, green = bars(w, h, px, ASKED), bars(w, h, px, RIGHT)
    want_blue = [n for n in range(7) if asked[n]]
    want_green = [n for n in range(7) if percent[n]]
    print(f"asked {asked}, first right {right}, wrong picks {sorted(wrong)}")
    print(f"bars of questions {blue}, bars of first picks right {green}")
    if len(blue) != len(want_blue):
        problems.append(f"{len(blue)} bars of questions, want {len(want_blue)} (numbers {want_blue})")
    if len(green) != len(want_green):
        problems.append(f"{len(green)} bars of first picks right, want {len(want_green)} (numbers {want_green})")
    if problems:
        return problems
    tallest = max(range(len(blue)), key=lambda i: blue[i][3])
    plot_height = blue[tallest][3] * top / asked[want_blue[tallest]]
    if plot_height < 80:
        problems.append(f"plot height {plot_height:.0f}: no room for the bars")
    for chart, numbers, values, scale in ((blue, want_blue, asked, top), (green, want_green, percent, 100)):
        if not chart:
            continue
        for (middle, left, right_edge, height), n in zip(chart, numbers):
            want = values[n] / scale * plot_height
            if abs(height - want) > 3:
                problems.append(f"number {n}: bar {height} px high, want {want:.1f}")
        slots = [(b[0] - a[0]) / (m - k) for (a, k), (b, m) in zip(zip(chart, numbers), zip(chart[1:], numbers[1:]))]
        slot = (chart[0][2] - chart[0][1] + 1) / 0.6
        for s in slots:
            if abs(s - slot) > 4:
                problems.append(f"bars {s:.1f} px apart per number, want a slot of {slot:.1f} px ({numbers})")

    # The confusion table: its 7 grey diagonal cells (runs of at least 20 grey pixels
    # across; the text's edges have that grey too) give its rows and columns.
    diagonal = {}
    for y in range(h):
        grey = [r for r in runs(x for x in range(w) if px(x, y) == DIAGONAL) if r[1] - r[0] >= 20]
        if len(grey) == 1:
            diagonal[y] = grey[0]
    rows = [r for r in runs(diagonal) if r[1] - r[0] >= 8]
    if len(rows) != 7:
        return problems + [f"the confusion table's diagonal: {len(rows)} grey cells"]
    middles_y = [(a + b) // 2 for a, b in rows]
    middles_x = [sum(diagonal[y]) // 2 for y in middles_y]
    if middles_x != sorted(set(middles_x)):
        return problems + [f"the confusion table's grey cells are not its diagonal: columns at {middles_x}"]
    half = (middles_x[1] - middles_x[0]) // 2
    shaded = set()
    for r, y in enumerate(middles_y):
        for c, x in enumerate(middles_x):
            if r == c:
                continue
            # The cell's background away from its digit: its middle row, a quarter in.
            colour = px(x - half // 2, y)
            red, green_, blue_ = colour
            if red >= 250 and blue_ < green_ < 250:
                shaded.add((r, c))
            elif colour != (255, 255, 255):
                problems.append(f"cell ({r}, {c}) in {colour}: neither white nor shaded")
    print(f"shaded cells {sorted(shaded)}")
    if shaded != wrong:
        problems.append(f"shaded cells {sorted(shaded)}, want the wrong picks {sorted(wrong)}")
    return problems


if __name__ == "__main__":
    if sys.argv[1] == "menu":
        menu(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 2)
    else:
        problems = window(sys.argv[2], sys.argv[3])
        for p in problems:
            print("results_shot: " + p, file=sys.stderr)
        sys.exit(1 if problems else 0)
