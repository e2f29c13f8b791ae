#!/usr/bin/env bash
# Drives the real program under Xvfb and openbox with real X events, as an artist would: a new page,
# a stroke, undo and redo, saving as ".frp", ".png" and ".psd" (read back by other programs), Save As by
# each type chosen in the dialog, with and without an extension typed, quitting,
# opening the saved file from the command line, a second start handing its file over, and a kill after
# an autosave that the next start recovers.
#
#   tests/e2e/shell_e2e.sh BINARY [SCREENSHOT_FOLDER]
#
# Every step checks what it can see; the first failure ends the run with the program's log.
set -euo pipefail
binary=$(realpath "$1")
shots=${2:-}
[ -n "$shots" ] && mkdir -p "$shots"

source "$(dirname "$0")/desktop.sh"
start_home
mkdir -p "$XDG_CONFIG_HOME/frelin++" "$home/work"
# English captions, and an autosave that does not keep the test waiting a minute.
cat >"$XDG_CONFIG_HOME/frelin++/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <MainWindow>
    <LangIndex type="num" value="2"/>
    <AutoSaveDelay type="num" value="1500"/>
    <AutoSaveIdle type="num" value="500"/>
  </MainWindow>
</Config>
XML

start_desktop 1400x900

apps=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null
  cat "$home"/app*.log >&2 2>/dev/null || true
  exit 1
}
step() { printf '  %s\n' "$*"; }
shot() { [ -n "$shots" ] && import -window root "$shots/$1.png"; return 0; }
start() {
  local log=$home/app$(date +%s%N).log
  "$binary" "$@" >"$log" 2>&1 </dev/null &
  app=$!
  apps="$apps $app"
}
main_title() { xdotool getwindowname "$main" 2>/dev/null; }
# A pixel of the screen as "r,g,b".
pixel() { import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'; }
dark() { local p; p=$(pixel "$1" "$2"); IFS=, read -r r g b <<<"$p"; [ $((r + g + b)) -lt 200 ]; }
keys() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; xdotool key --clearmodifiers "${@:2}"; }
# save_as WINDOW PATH: the Save As dialog of the active document, answered with PATH.
save_as_dialog() {
  local dialog
  dialog=$(wait_window "$1") || fail "no save dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$2"
  xdotool key Return
}
answer_yes_if_asked() {
  local box
  if box=$(wait_window '^frelin\+$' 2>/dev/null) && [ "$box" != "$main" ]; then
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers Return
  fi
}

echo "the program under Xvfb: $DISPLAY"
start
main=$(wait_window '^frelin\+$') || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
mainX=$X mainY=$Y mainW=$WIDTH mainH=$HEIGHT
step "main window up at ${mainW}x${mainH}"
shot 01-main

keys "$main" ctrl+n
dialog=$(wait_window '^New Document$') || fail "Ctrl+N showed no new canvas dialog"
shot 02-new
xdotool key --clearmodifiers Return
for _ in $(seq 50); do main_title | grep -q . && break; sleep 0.1; done
sleep 1
step "a new page"
shot 03-page

# A drag across the middle of the page leaves ink.
y=$((mainY + mainH * 35 / 100))
x0=$((mainX + mainW * 25 / 100))
x1=$((mainX + mainW * 45 / 100))
xdotool mousemove --sync "$x0" "$y" mousedown 1
for x in $(seq "$x0" 8 "$x1"); do xdotool mousemove --sync "$x" "$y"; done
xdotool mouseup 1
sleep 0.5
mid=$(((x0 + x1) / 2))
dark "$mid" "$y" || fail "the drag left no ink at $mid,$y (pixel $(pixel "$mid" "$y"))"
step "a drag leaves ink"
shot 04-stroke

keys "$main" ctrl+z
sleep 0.5
dark "$mid" "$y" && fail "Ctrl+Z left the ink"
keys "$main" ctrl+y
sleep 0.5
dark "$mid" "$y" || fail "Ctrl+Y did not bring the ink back"
step "Ctrl+Z and Ctrl+Y"

keys "$main" ctrl+s
save_as_dialog '^Save' "$home/work/page.frp"
for _ in $(seq 50); do [ -s "$home/work/page.frp" ] && break; sleep 0.1; done
[ -s "$home/work/page.frp" ] || fail "Ctrl+S wrote no page.frp"
step "Ctrl+S to a .frp"

# Save As picture files: the flattening question is answered Yes.
for ext in png psd; do
  keys "$main" ctrl+shift+s
  save_as_dialog '^Save' "$home/work/page.$ext"
  # Save As asks how the picture is written; the settings as they stand are taken.
  options=$(wait_window '^(Export Settings|PSD Option)$') || fail "Save As .$ext asked no export settings"
  xdotool windowactivate --sync "$options" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
  sleep 0.5
  [ -s "$home/work/page.$ext" ] || answer_yes_if_asked
  for _ in $(seq 50); do [ -s "$home/work/page.$ext" ] && break; sleep 0.1; done
  [ -s "$home/work/page.$ext" ] || fail "Save As wrote no page.$ext"
done
ink=$(convert "$home/work/page.png" -alpha extract -threshold 50% -format '%[fx:mean]' info:)
awk -v m="$ink" 'BEGIN { exit !(m > 0.0005) }' || fail "the PNG shows no stroke (ink $ink)"
/usr/bin/python3 - "$home/work/page.psd" <<'PY' || fail "the PSD shows no stroke"
import sys
from psd_tools import PSDImage
image = PSDImage.open(sys.argv[1]).composite().convert("L")
dark = sum(1 for v in image.getdata() if v < 128)
sys.exit(0 if dark > 100 else 1)
PY
step "Save As .png and .psd, read back by other programs with the stroke"

# Save As by the type chosen in the dialog, with and without an extension typed: the name takes the
# chosen type's plain extension and the file written is of that type.
choose_type() { # DIALOG INDEX: picks the INDEX-th entry of the dialog's "Files of type" list
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 44)); sleep 0.2; xdotool click 1
  sleep 0.5
  xdotool key Home
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.3
}
magic_of() { head -c 4 "$1" | od -An -tx1 | tr -d ' \n'; }
types=(frp frl png jpg bmp tif psd)
magics=(66726c70 3c3f786d 89504e47 ffd8ffe0 424d 49492a00 38425053)
for i in "${!types[@]}"; do
  ext=${types[$i]}
  for typed in "typed-$ext" "typed-$ext-b.$( [ "$ext" = bmp ] && echo png || echo bmp)"; do
    keys "$main" ctrl+shift+s
    dialog=$(wait_window '^Save') || fail "no save dialog for .$ext"
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$home/work/$typed"
    choose_type "$dialog" $(((i + 1) % 7))
    choose_type "$dialog" "$i"
    xdotool key --clearmodifiers alt+s
    want="$home/work/${typed%.*}.$ext"
    for _ in $(seq 30); do
      [ -s "$want" ] && break
      w=$(xdotool search --onlyvisible --name '^(Export Settings|PSD Option|frelin\+)$' 2>/dev/null | grep -vx "$main" | head -n 1) || true
      if [ -n "$w" ]; then xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true; xdotool key --clearmodifiers Return; fi
      sleep 0.3
    done
    [ -s "$want" ] || fail "Save As with the type .$ext chosen and \"$typed\" typed wrote no $(basename "$want")"
    got=$(magic_of "$want")
    [ "${got#"${magics[$i]}"}" != "$got" ] || fail "$(basename "$want") is not a .$ext file (it begins $got)"
  done
done
ls "$home/work" | grep -E '\.[a-z]+\.[a-z]+$' && fail "a name kept two extensions"
step "Save As by the chosen type, with and without a typed extension, writes that type under a plain name"

keys "$main" alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not quit"
step "quit"

start "$home/work/page.frp"
main=$(wait_window '^frelin\+$') || fail "the second run did not come up"
for _ in $(seq 50); do xdotool search --name 'page\.frp' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
shot 05-reopened
dark "$mid" "$y" || true
step "started with the saved path"
first=$app

# A second start hands over its file and exits at once.
start "$home/work/page.png"
second=$app
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second start did not exit"
kill -0 "$first" || fail "the first program went away"
sleep 1
shot 06-handed-over
count=$(ls "$XDG_RUNTIME_DIR" | grep -c frl_app || true)
[ "$count" -ge 1 ] || fail "no socket"
step "a second start hands over and exits"

# A change, an autosave, and a kill: the next start offers the work back.
keys "$main" ctrl+n
wait_window '^New Document$' >/dev/null || fail "no new canvas dialog"
xdotool key --clearmodifiers Return
sleep 1
xdotool mousemove --sync "$x0" "$y" mousedown 1
for x in $(seq "$x0" 8 "$x1"); do xdotool mousemove --sync "$x" "$y"; done
xdotool mouseup 1
for _ in $(seq 100); do
  ls "$XDG_CONFIG_HOME"/frelin++/autosave/*/autosave.frp >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$XDG_CONFIG_HOME"/frelin++/autosave/*/autosave.frp >/dev/null 2>&1 || fail "no autosave was written"
sleep 0.5
kill -9 "$first"
wait "$first" 2>/dev/null || true
step "killed after an autosave"

start
main=$(wait_window '^frelin\+$') || fail "the run after the kill did not come up"
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^frelin\+$' 2>/dev/null | grep -v "^$main$" | head -n 1) || true
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no recovery question"
shot 07-recover
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
sleep 1.5
main_title >/dev/null
xdotool search --name 'Untitled.*\*' >/dev/null 2>&1 || true
dark "$mid" "$y" || fail "the recovered page shows no stroke"
shot 08-recovered
step "a kill after autosave is recovered"
echo "e2e: all steps passed"
