#!/usr/bin/env python3
"""Counts the main window's telling pixels in a binary 8-bit PPM read from stdin, for
tests/windows/installed.sh (ImageMagick's -fx takes tens of seconds a picture here):

  pixels.py < WINDOW.ppm
      prints "RED GREY": the pixels of the big red digit of an answered question
      (r > 0.8, g < 0.2, b < 0.2) and of the grey of the keys that were not the answer
      (r = g = b within 0.02, 0.45 < r < 0.85)
  pixels.py orange < WINDOW.ppm
      prints "X Y N": the middle of the orange pixels (the cat's fur in "Kto gra?") and
      how many there are
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import ppm  # noqa: E402


def orange(pixels, w):
    xs = ys = n = 0
    for i, (r, g, b) in enumerate(zip(pixels[0::3], pixels[1::3], pixels[2::3])):
        if r > 230 and 120 < g < 180 and b < 80:
            xs += i % w
            ys += i // w
            n += 1
    print(xs // max(n, 1), ys // max(n, 1), n)


def main():
    pixels, w, _ = ppm.parse(sys.stdin.buffer.read())
    if sys.argv[1:] == ["orange"]:
        return orange(pixels, w)
    red = grey = 0
    # 0.8, 0.2, 0.02, 0.45 and 0.85 of 255, as ImageMagick compares them.
    for r, g, b in zip(pixels[0::3], pixels[1::3], pixels[2::3]):
        if r > 204 and g < 51 and b < 51:
            red += 1
        elif abs(r - g) < 5.1 and abs(g - b) < 5.1 and 114.75 < r < 216.75:
            grey += 1
    print(red, grey)


main()
