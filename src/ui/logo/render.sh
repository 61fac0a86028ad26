#!/usr/bin/env bash
# Renders logo.svg to logo.png: 150 x 150 pixels, at most 256 colours (palette PNG).
# Needs rsvg-convert (Debian librsvg2-bin) and ImageMagick's convert (Debian imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
rsvg-convert -w 150 -h 150 logo.svg -o "$tmp"
convert "$tmp" -strip -colors 256 PNG8:logo.png
