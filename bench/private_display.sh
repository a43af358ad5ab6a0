# Sourced by the window benchmarks. start_private_display FOLDER LABEL starts an X server of the
# benchmark's own (Xvfb, 1280 x 1024 in 24 bits, its log in FOLDER), points DISPLAY at it and sets
# xvfb_pid; it ends the benchmark, naming LABEL, when the server does not start.
start_private_display() {
  local folder=$1 label=$2
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "$label: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$folder/display")"
  unset SDL_VIDEODRIVER
}
