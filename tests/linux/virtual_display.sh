# Sourced by the measuring scripts: a private work directory with the
# program copied into it, a private home and runtime directory, and a fresh
# Xvfb display, all removed again on exit.
#   virtual_display PREFIX PROGRAM   sets $work, $pids (to kill on exit), $DISPLAY
virtual_display() {
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  mkdir -p "$work/bin" "$work/run"; chmod 700 "$work/run"
  cp "$2" "$work/bin/oriwen"
  export HOME=$work XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
  exec 3<>"$work/displayfd"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=("$!")
  local display=""
  for _ in $(seq 100); do display=$(head -n1 "$work/displayfd" 2>/dev/null); [ -n "$display" ] && break; sleep 0.1; done
  exec 3>&-
  export DISPLAY=":$display"
}
