#!/usr/bin/env bash
# The game in a real window against the minimal SDL program, under a virtual X display with the
# software renderer: time from launch to the first frame on screen (the game's first start with
# an empty picture cache, and its second), and the CPU an idle window uses over 10 s.
#   tools/bench/window_costs.sh BUILD_DIR [RUNS]
# Prints "name value" lines (seconds, cores) for tools/bench/report.sh.
set -euo pipefail
build=${1:?build folder}
runs=${2:-5}
game=$build/app/playtown
minimal=$build/bench/minimal_window
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own, so that nothing else on screen disturbs the figures.
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  break
done
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
export SDL_RENDER_DRIVER=software
export SDL_AUDIODRIVER=dummy

# Seconds from launch to the line the program prints when its first frame is shown.
first_frame() {  # program args...
  local start line
  start=$EPOCHREALTIME
  coproc RUN { exec "$@" 2>/dev/null; }
  while IFS= read -r line <&"${RUN[0]}"; do
    case "$line" in *"first frame shown"*) break ;; esac
  done
  local end=$EPOCHREALTIME
  wait "$RUN_PID" 2>/dev/null || true
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {m=int((NR+1)/2); printf "%.4f\n", a[m]}'; }

# CPU (user + system) a program uses between 2 s and 12 s after its launch, in cores.
idle_cores() {  # program args...
  "$@" >/dev/null 2>&1 &
  local pid=$! t0 t1
  sleep 2
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "($t1 - $t0) / $(getconf CLK_TCK) / 10" | bc -l | awk '{printf "%.3f\n", $1}'
}

data=$scratch/data
mkdir -p "$data"
for _ in $(seq "$runs"); do first_frame "$minimal" 0.01; done | median | sed 's/^/start_minimal /'
for i in $(seq "$runs"); do
  rm -rf "$scratch/cache"
  XDG_CACHE_HOME=$scratch/cache first_frame "$game" --data-dir "$data" --seconds 0.01
done | median | sed 's/^/start_game_first /'
for _ in $(seq "$runs"); do
  XDG_CACHE_HOME=$scratch/cache first_frame "$game" --data-dir "$data" --seconds 0.01
done | median | sed 's/^/start_game_second /'
echo "idle_minimal $(idle_cores "$minimal" 14)"
echo "idle_game $(XDG_CACHE_HOME=$scratch/cache idle_cores "$game" --data-dir "$data" --seconds 14)"
