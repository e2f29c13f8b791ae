#!/usr/bin/env bash
# Starts the real program under Xvfb and openbox with a hostile brush script as the chosen brush, one
# start a script, and checks that the window answers as soon as after a start with a quiet script, and
# goes on answering while the script runs: a script never holds the window.
#
#   tests/e2e/script_e2e.sh BINARY [SCREENSHOT_FOLDER]
#
# Prints, for each script, the time from launch to the window and from launch to the first answer.
set -euo pipefail
binary=$(realpath "$1")
shots=${2:-}
[ -n "$shots" ] && mkdir -p "$shots"

source "$(dirname "$0")/desktop.sh"
start_home
start_desktop 1366x768

fail() {
  echo "FAIL: $*" >&2
  [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null
  cat "$home"/app.log >&2 2>/dev/null || true
  exit 1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# answer: Ctrl+N to the main window, until the new canvas dialog is up; closes it again.
answer() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+n
  local dialog
  dialog=$(wait_window '^New Document$' 20) || return 1
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Escape
  for _ in $(seq 250); do xdotool search --onlyvisible --name '^New Document$' >/dev/null 2>&1 || return 0; sleep 0.02; done
  return 1
}

# start_with NAME SOURCE: a fresh settings folder whose chosen brush runs SOURCE; sets up, ready, answered.
start_with() {
  local settings=$XDG_CONFIG_HOME/frelin++
  rm -rf "$settings"
  mkdir -p "$settings/brush_script"
  printf '%s\n' "$2" >"$settings/brush_script/$1.bs"
  cat >"$settings/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <MainWindow>
    <LangIndex type="num" value="2"/>
  </MainWindow>
</Config>
XML
  cat >"$settings/brush.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Root>
  <Brushes>
    <Brush type="pen" name="pen" group="-1" R="10" minR="0" control="0" alpha="1" pressWidth="true" pressTrans="false"/>
    <Brush type="program" name="$1" group="-1" R="10" minR="0" control="0" alpha="1" pressWidth="true" pressTrans="false" file="$1.bs"/>
  </Brushes>
  <Groups/>
  <Active index="1"/>
  <Version ver="1"/>
</Root>
XML
  local t0
  t0=$(now_ms)
  "$binary" >"$home/app.log" 2>&1 </dev/null &
  app=$!
  main=$(wait_window '^frelin\+$' 20) || fail "$1: the main window did not appear"
  up=$(($(now_ms) - t0))
  answer || fail "$1: the window did not answer"
  ready=$(($(now_ms) - t0))
}

stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

declare -A scripts=(
  [endless]='function main(x, y, p) while true do end end function param1() while true do end end'
  [pcall]='function main(x, y, p) while true do pcall(function() while true do end end) end end'
  [coroutine]='function main(x, y, p) local c = coroutine.wrap(function() while true do end end) pcall(c) while true do end end'
  [pattern]='function main(x, y, p) while true do string.find(string.rep("a", 5000), string.rep(".-", 20) .. "b") end end'
  [library]='function main(x, y, p) local s = string.rep("a", 2^24) for i = 1, 1e9 do local u = s:upper() end end'
  [collector]='function main(x, y, p) local t = {} for i = 1, 3e6 do t[i] = {} end while true do collectgarbage("collect") end end'
  [toplevel]='local t = bs_ms() while bs_ms() - t < 2000 do end function main(x, y, p) end'
  [memory]='function main(x, y, p) local t = {} while true do t[#t + 1] = string.rep("x", 2^20) .. #t end end'
)

start_with quiet 'function main(x, y, p) end'
quiet=$ready
printf '  %-10s window %5d ms, answering %5d ms\n' quiet "$up" "$ready"
stop_app

for name in endless pcall coroutine pattern library collector toplevel memory; do
  start_with "$name" "${scripts[$name]}"
  printf '  %-10s window %5d ms, answering %5d ms' "$name" "$up" "$ready"
  [ "$ready" -le $((quiet + 1000)) ] || fail "$name: the window answered ${ready} ms after launch (quiet start: ${quiet} ms)"
  # It goes on answering while the script runs on.
  worst=0
  for _ in 1 2 3; do
    sleep 1
    t=$(now_ms)
    answer || fail "$name: the window stopped answering"
    late=$(($(now_ms) - t))
    [ "$late" -gt "$worst" ] && worst=$late
  done
  printf ', later answers within %4d ms\n' "$worst"
  [ "$worst" -le 1000 ] || fail "$name: an answer took ${worst} ms"
  # By now past its limit: the brush window shows why it was stopped.
  [ -n "$shots" ] && { sleep 3; import -window root "$shots/$name.png"; }
  stop_app
done
echo "every start answered"
