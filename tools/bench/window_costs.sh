#!/usr/bin/env bash
# The game in a real window against the minimal SDL program, under a virtual X display with the
# software renderer: time from launch to the first frame on screen (the game's first start with
# an empty picture cache, and its second), the processor time spent until then (every thread),
# and the CPU an idle window uses over 10 s (the title, and the living room at rest). The second
# starts alternate with the minimal program's, so that a shared machine's load falls on both
# alike. The minimal program also runs with SDL drawing its window surface straight through X11
# (as the game asks SDL to), so the game can be compared with both.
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

# Nanoseconds of processor time the process's threads have used so far.
cpu_ns() {  # pid
  local total=0 task used
  for task in /proc/"$1"/task/*/schedstat; do
    { read -r used _ <"$task"; } 2>/dev/null && total=$((total + used))
  done
  echo "$total"
}

# "wall cpu": seconds from launch to the line the program prints when its first frame is shown,
# and the processor seconds it had used by then.
first_frame() {  # program args...
  local start line cpu=0
  start=$EPOCHREALTIME
  coproc RUN { exec "$@" 2>/dev/null; }
  local pid=$RUN_PID
  while IFS= read -r line <&"${RUN[0]}"; do
    case "$line" in *"first frame shown"*) cpu=$(cpu_ns "$pid"); break ;; esac
  done
  local end=$EPOCHREALTIME
  wait "$pid" 2>/dev/null || true
  echo "$(echo "$end - $start" | bc -l) $(echo "$cpu / 1000000000" | bc -l)"
}

median() { sort -g | awk '{a[NR]=$1} END {m=int((NR+1)/2); printf "%.4f\n", a[m]}'; }
# The median of column 2 (wall) or 3 (processor) of the lines tagged $1.
column_median() { awk -v tag="$1" -v col="$2" '$1 == tag {print $col}' "$3" | median; }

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
starts=$scratch/starts
for _ in $(seq "$runs"); do
  rm -rf "$scratch/cache"
  echo "first $(XDG_CACHE_HOME=$scratch/cache first_frame "$game" --data-dir "$data" --seconds 0.01)"
done >"$starts"
for _ in $(seq "$runs"); do
  echo "minimal $(first_frame "$minimal" 0.01)"
  echo "second $(XDG_CACHE_HOME=$scratch/cache first_frame "$game" --data-dir "$data" --seconds 0.01)"
  echo "direct $(SDL_FRAMEBUFFER_ACCELERATION=0 first_frame "$minimal" 0.01)"
done >>"$starts"
for run in minimal:start_minimal direct:start_minimal_direct first:start_game_first \
  second:start_game_second; do
  echo "${run#*:} $(column_median "${run%%:*}" 2 "$starts")"
  echo "cpu_${run#*:} $(column_median "${run%%:*}" 3 "$starts")"
done
echo "idle_minimal $(idle_cores "$minimal" 14)"
# The title animates all the time; the living room left alone has nothing that moves.
echo "idle_game_title $(XDG_CACHE_HOME=$scratch/cache idle_cores "$game" --data-dir "$data" --seconds 14)"
echo "idle_game $(XDG_CACHE_HOME=$scratch/cache idle_cores "$game" --data-dir "$data" --scene 6.1.BuildingScene --seconds 14)"
