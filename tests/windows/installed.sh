# Sourced by the tests of the Windows program under Wine (smoke, results-window,
# installer, fonts, console): a temporary folder, Wine as a Polish Windows, a private
# PulseAudio with a null sink that Wine plays into, a fresh Wine prefix and the silent
# install, the settings dialog's controls by name.  The caller sets `root` (the source
# tree) and `build` (the Windows build folder) and runs under tests/with-xvfb.
tmp=$(mktemp -d /tmp/drobinek-wine-XXXXXX)
pids=()
# fail MESSAGE: ends the test; the screen as it was goes to $DROBINEK_ARTIFACTS.
fail() {
  echo "${0##*/}: FAIL: $*" >&2
  if [[ -n ${DISPLAY:-} && -n ${DROBINEK_ARTIFACTS:-} ]]; then
    import -window root "$DROBINEK_ARTIFACTS/${0##*/}-failure.png" 2>/dev/null || true
  fi
  exit 1
}
# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (status 0) or
# SECONDS have passed (status 1).
until_ok() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
# window SECONDS XDOTOOL-SEARCH-ARGS...: the first visible window the search finds within
# SECONDS, printed (nothing when none).  xdotool's own --sync ends with an X error when a
# window it looks at vanishes meanwhile (Wine makes and drops short-lived ones): here
# such a search simply tries again.
window() {
  local deadline=$((SECONDS + $1)) w; shift
  while :; do
    w=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) || true
    [[ -n $w ]] && { echo "$w"; return 0; }
    ((SECONDS < deadline)) || return 0
    sleep 0.1
  done
}
cleanup() {
  WINEPREFIX=$tmp/prefix wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
# A command that ends the test by failing (set -e) names itself.
trap 'echo "${0##*/}: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# wine_locale LOCALE: every later `wine` of this test runs as a Windows set up for LOCALE
# (pl_PL.UTF-8: a Polish Windows, as a family here has; Wine with the host's C locale is
# an American English one).  Wine takes its locale, and the console's character set
# towards a terminal, from the host's: the locale is compiled once into the build
# folder (localedef, LOCPATH), so that the host needs none of its own.  A small script,
# not a shell function, so that `$!` stays the program's own process; the test's shell
# itself keeps its locale.
real_wine=$(command -v wine)
wine_locale() {
  local dir=$build/wine-locales
  mkdir -p "$dir" "$tmp/bin"
  (
    flock 9
    if [[ ! -f $dir/$1/LC_CTYPE ]]; then
      rm -rf "$dir/$1.new"
      localedef -i "${1%%.*}" -f "${1#*.}" "$dir/$1.new" >/dev/null 2>&1 || [[ -f $dir/$1.new/LC_CTYPE ]]
      mv "$dir/$1.new" "$dir/$1"
    fi
  ) 9>"$dir.lock" || fail "no locale $1 (localedef, Debian's locales)"
  printf '#!/bin/sh\nLOCPATH=%s LC_ALL=%s exec %s "$@"\n' "$dir" "$1" "$real_wine" >"$tmp/bin/wine"
  chmod +x "$tmp/bin/wine"
  [[ :$PATH: == *:$tmp/bin:* ]] || PATH=$tmp/bin:$PATH
  hash -r
}
wine_locale pl_PL.UTF-8

# start_pulse: the private sound server; Wine plays through it.
start_pulse() {
  mkdir -p "$tmp/pulse"
  export XDG_RUNTIME_DIR=$tmp PULSE_RUNTIME_PATH=$tmp/pulse PULSE_SERVER=unix:$tmp/pulse/native
  HOME=$tmp DBUS_SESSION_BUS_ADDRESS=disabled: pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix socket=$tmp/pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=null format=s16le rate=44100 channels=2 norewinds=1" >"$tmp/pulse.log" 2>&1 &
  pids+=($!)
  pulse_up() { pactl info >/dev/null 2>&1; }
  until_ok 15 pulse_up || fail "PulseAudio did not start"
  pactl set-default-sink null >/dev/null
}

# The installer and the folder it installs, as the test windows.package packed them
# (packaging/make-windows) before every test that needs them.
version=$(sed -n 's/^project(DrobinekPlus VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
setup=$build/DrobinekPlus-$version-setup.exe
stage=$build/stage
packed() {
  [[ -f $setup && -f $stage/DrobinekPlus.exe ]] || fail "nothing packed in $build (the test windows.package packs it)"
}

# fresh_prefix: a Wine prefix as a freshly set up Windows, in $tmp/prefix (WINEPREFIX):
# a copy of one made once for the build folder (wineboot takes its time), the system's
# DLLs hard-linked (nothing writes them), every other file its own.
fresh_prefix() {
  local t=$build/wine-template
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  (
    flock 9
    if [[ ! -f $t/system.reg ]]; then
      rm -rf "$t.new"
      WINEPREFIX=$t.new wineboot --init >/dev/null 2>&1 || true
      WINEPREFIX=$t.new wineserver -w
      mv "$t.new" "$t"
    fi
  ) 9>"$t.lock"
  local dlls=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
  mkdir -p "$tmp/prefix"
  tar -C "$t" "${dlls[@]/#/--exclude=./}" -cf - . | tar -C "$tmp/prefix" -xf -
  local d
  for d in "${dlls[@]}"; do
    [[ -d $t/$d ]] && cp -al "$t/$d" "$tmp/prefix/$d"
  done
  export WINEPREFIX=$tmp/prefix
}

# install_fresh: a fresh Wine prefix and the silent install (Wine's user is an
# administrator: the all-users place); `inst` is the installed folder, `appdata` the
# user's %APPDATA% as a Unix path.
install_fresh() {
  packed
  fresh_prefix
  wine "$(winepath -w "$setup")" /S
  wineserver -w
  inst=$WINEPREFIX/drive_c/Program\ Files/DrobinekPlus
  [[ -f $inst/DrobinekPlus.exe && -f $inst/uninstall.exe && -f $inst/plugins/platforms/qwindows.dll ]] ||
    fail "not installed: $(ls "$WINEPREFIX/drive_c/Program Files" "$inst" 2>&1)"
  appdata=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
  [[ -d $appdata ]] || fail "no %APPDATA% folder: $appdata"
}

# start_program: starts the installed program (its output in $tmp/program.log);
# `program` is the process started.
start_program() {
  wine 'C:\Program Files\DrobinekPlus\DrobinekPlus.exe' >"$tmp/program.log" 2>&1 &
  program=$!
  pids+=($program)
}
# await_main_window: waits until the program's main window is mapped and stands at the
# design's place for a 1366 x 768 screen (left 244, 877 x 695 with the menu; Wine maps
# the window first and then moves it there); X, Y, WIDTH, HEIGHT are its geometry,
# `main` its window.
await_main_window() {
  main=$(window 60 --name '^DrobinekPlus$')
  [[ -n $main ]] || fail "no main window: $(cat "$tmp/program.log")"
  placed() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [[ $X -eq 244 && $WIDTH -eq 877 && $HEIGHT -eq 695 ]]
  }
  until_ok 20 placed || fail "main window at $X,$Y ${WIDTH}x$HEIGHT"
}
# main_window: both.
main_window() {
  start_program
  await_main_window
}
# close_program: the main window closed as by its title bar (Alt+F4); waits until the
# program has ended.
close_program() {
  xdotool windowfocus --sync "$main" key alt+F4
  until_ok 60 eval '! kill -0 "$program" 2>/dev/null' || fail "the program did not close"
  wait "$program" 2>/dev/null || true
}
# menu_item N: a click on the N-th word of the main window's menu bar (1: "Ustawienia"),
# found in a screenshot of the bar.
menu_item() {
  import -window root "$tmp/menu.png"
  convert "$tmp/menu.png" -crop "400x12+$X+$((Y + 3))" +repage ppm:"$tmp/menu.ppm"
  local at
  at=$(python3 "$root/tests/windows/results_shot.py" menu "$tmp/menu.ppm" "$1")
  [[ -n $at ]] || fail "no item $1 on the menu bar"
  xdotool mousemove $((X + at)) $((Y + 9)) click 1
  xdotool mousemove 0 0
}

# painted: the main window's picture (in $tmp/before.png) is not black and two
# screenshots in a row agree.
last_shot=
painted() {
  import -window root "$tmp/before.png"
  local now
  now=$(convert "$tmp/before.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" -format '%# %[fx:mean]' info:)
  [[ $now == "$last_shot" ]] && awk -v m="${now#* }" 'BEGIN { exit !(m > 0.2) }' && return 0
  last_shot=$now
  return 1
}

# Pixels of the main window in a screenshot: the big red digit of an answered question,
# and the grey of the keys that were not the answer.
red_grey() { convert "$1" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage ppm:- | python3 "$root/tests/windows/pixels.py"; }
red() { local c; c=$(red_grey "$1"); echo "${c% *}"; }
# Wine has no Tahoma: its stand-in draws the digit smaller than Windows would, so the
# bounds are what the digit and the greyed shapes give with it.  The answer is on the
# screen when both show (red_before and grey_before: the counts before the clicks).
# With Wine's own fonts (the fonts test) its Tahoma Bold draws as the regular face, even
# through GDI itself: a thin "1" is about 60 red pixels there, so that test sets
# red_least lower.
red_least=100
answered() {
  import -window root "$tmp/after.png"
  read -r red_after grey_after < <(red_grey "$tmp/after.png")
  awk -v a="$red_before" -v b="$red_after" -v c="$grey_before" -v d="$grey_after" -v least="$red_least" \
    'BEGIN { exit !(b > a + least && d > c + 500) }'
}
# A new question: the red digit is gone and the picture is still.
asked() {
  painted || return 1
  [[ $(red "$tmp/before.png") -lt 20 ]]
}
# click_keys_from_top: clicks the keys from the top (tops 22, 132, 241, 350, 459, 569
# below a menu of about 19 px), one after another into the program's queue: a wrong key
# does nothing but being recorded; the right one answers.
click_keys_from_top() {
  local top
  for top in 22 132 241 350 459 569; do
    xdotool mousemove $((X + 340)) $((Y + 19 + top + 48)) click 1
  done
  xdotool mousemove 0 0
}
# next_question: a click on the next button (the arrow, its middle at 673, 491 in the
# window on this screen) and the new question on the screen.
next_question() {
  xdotool mousemove $((X + 673)) $((Y + 491)) click 1
  xdotool mousemove 0 0
  until_ok 20 asked
}

# settings_dialog [TITLE]: waits for the settings dialog (opened by the caller) to map,
# found by its title (a regular expression, the Polish one when not given); `dialog` is
# its window, D_X and D_Y the corner of its client area on the screen (the frame Wine
# draws around it, when it does, is as wide at the bottom as at the sides).
settings_dialog() {
  dialog=$(window 20 --name "${1:-ustawienia programu}")
  [[ -n $dialog ]] || fail "no settings dialog"
  local size
  read -r -a size < <(python3 "$root/tests/windows/dialog_place.py" "$root/src/ui/u_parametry.cpp" size)
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D_/')"
  local side=$(((D_WIDTH - size[0]) / 2))
  D_X=$((D_X + side)) D_Y=$((D_Y + D_HEIGHT - size[1] - side))
}
# dialog_click NAME: a click in the middle of the settings dialog's control NAME, where
# the dialog's table places it.
dialog_click() {
  local at
  read -r -a at < <(python3 "$root/tests/windows/dialog_place.py" "$root/src/ui/u_parametry.cpp" "$1")
  xdotool mousemove $((D_X + at[0])) $((D_Y + at[1])) click 1
}
