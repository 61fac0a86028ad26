#!/usr/bin/env bash
# first_word.sh PROBE PROGRAM CLIPS: the program started as a user starts it, on the
# X server of $DISPLAY.  Its window is painted; the first number is spoken through the
# sound device, which the program opens only after that first paint; the title-bar
# close ends it with exit code 0.  The device is SDL's disk driver, so the mixed
# output can be read back and the word recognised sample for sample.
set -euo pipefail
probe=$1 prog=$2 clips=$3
cap=$(mktemp)
trap 'rm -f "$cap"' EXIT
line=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$cap" "$probe" --title DrobinekPlus --idle 1.5 -- "$prog" 2>/dev/null)
echo "$line"
[[ $line =~ painted_ms=[0-9] ]] || { echo "FAIL: the window was not painted" >&2; exit 1; }
[[ $line == *" exit=0"* ]] || { echo "FAIL: the title-bar close did not end the program with 0" >&2; exit 1; }
python3 - "$cap" "$clips" <<'PY'
import glob, os, sys, wave
cap = open(sys.argv[1], "rb").read()
first = next((i for i in range(0, len(cap) - 1, 2) if cap[i] or cap[i + 1]), None)
if first is None:
    sys.exit("FAIL: nothing was heard")
first -= first % 4  # a whole stereo frame
heard = cap[first:first + 8192]
for path in sorted(glob.glob(os.path.join(sys.argv[2], "S_[0-6].wav"))):
    with wave.open(path) as w:
        pcm = w.readframes(w.getnframes())
    start = next(i for i in range(0, len(pcm) - 1, 2) if pcm[i] or pcm[i + 1])
    start -= start % 4
    if pcm[start:start + len(heard)] == heard:
        print("heard %s from %.0f ms after the device opened" % (os.path.basename(path), first / 4 / 44.1))
        sys.exit(0)
sys.exit("FAIL: the first sound heard is no number word")
PY
