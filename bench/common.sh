# Shared by the measuring scripts of bench/; sourced, not run.

# The scene to measure when none is given: the main menu (build index 0) once the build list has
# it, the gallery until then. $1 is the built data folder.
default_scene() {
  if grep -Eq '"index": *0[,}]' "$1/scenes/build.json"; then echo 0; else echo Gallery; fi
}

# Starts an Xvfb of our own on a free display and exports DISPLAY; $1 is a scratch folder. The
# caller kills $xvfb_pid when done.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$1/display" 2> "$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s $1/display ]] && break; sleep 0.1; done
  [[ -s $1/display ]] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$1/display")
}

# The median of the numbers on standard input, one a line.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
