# The run's own home and desktop, for the end-to-end scripts that source this file.
#
#   start_home        a temporary home with its XDG folders, in $home, removed at exit with the
#                     programs the script started ($app, $apps), openbox and Xvfb
#   start_desktop WxH Xvfb of that size on a free display, and openbox on it once it answers
#   wait_window PATTERN [SECONDS]
#                     the id of the visible window whose name matches, within SECONDS (10)
start_home() {
  home=$(mktemp -d)
  trap stop_home EXIT
  export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

stop_home() {
  for pid in ${app:-} ${apps:-} ${wm:-} ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}

start_desktop() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$home/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$home/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$home/display") QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >"$home/openbox.log" 2>&1 &
  wm=$!
  sleep 0.5
  for _ in $(seq 25); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.2; done
}

wait_window() {
  local w=""
  for _ in $(seq $((${2:-10} * 50))); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.02
  done
  return 1
}
