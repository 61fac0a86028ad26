#!/usr/bin/env bash
# Renders the program's logo (src/ui/logo/logo.svg) to the PNG icon sizes installed
# into the hicolor icon theme: icon-16.png ... icon-256.png beside this script.
# The renders are committed, so a build needs no SVG renderer; run this again after
# the logo changes.  Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
svg=../../src/ui/logo/logo.svg
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "icon-$size.png"
done
