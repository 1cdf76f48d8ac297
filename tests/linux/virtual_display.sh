# Sourced by the measuring and end-to-end scripts: a private work directory
# with the program copied into it, a private home and runtime directory, and
# a fresh Xvfb display, all removed again on exit.
#   virtual_display PREFIX PROGRAM [WIDTHxHEIGHT]
# sets $work, $pids (to kill on exit) and $DISPLAY; the screen is 1280x1024
# unless a size is given. When the server does not come up the script ends
# there, with its log, rather than run on against no display.
virtual_display() {
  local size=${3:-1280x1024}
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  mkdir -p "$work/bin" "$work/run"; chmod 700 "$work/run"
  cp "$2" "$work/bin/oriwen"
  export HOME=$work XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
  # Xvfb writes its display number to the descriptor once it accepts
  # clients.
  exec 3<>"$work/displayfd"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  local server=$!
  pids+=("$server")
  local display=""
  for _ in $(seq 100); do
    display=$(head -n1 "$work/displayfd" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  exec 3>&-
  if [ -z "$display" ] || ! kill -0 "$server" 2>/dev/null; then
    echo "FAIL - Xvfb did not start a ${size} screen"
    cat "$work/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$display"
}

# framed_window PID TITLE: the visible window of process PID with that title,
# once the window manager has framed it (empty after 20 s without one).
framed_window() {
  local id="" w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w")" = "$2" ] && id=$w
    done
    [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
    sleep 0.1
  done
  echo "$id"
}
