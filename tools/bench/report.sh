#!/usr/bin/env bash
# Runs every benchmark against a release build and writes bench/REPORT.md; with --check, also
# fails (exit 1) when a budget is missed.
#   tools/bench/report.sh BUILD_DIR [--check]
set -euo pipefail
build=${1:?build folder}
check=${2:-}
cd "$(dirname "$0")/../.."
out=$build/bench-results
rm -rf "$out"
mkdir -p "$out"
report=bench/REPORT.md
say() { printf '[bench] %s\n' "$*" >&2; }

# Budgets.
SIM_MS=0.5 START_S=0.5 SWITCH_MS=150 RSS_MB=200 SAVE_MS=5
missed=()
over() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }  # true when a > b
value() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }

load_note() { awk '{ printf "%s %s %s", $1, $2, $3 }' /proc/loadavg; }

# Per scene of the build list.
mapfile -t scenes < <(jq -r '.[]' content/build_list.json)
for s in "${scenes[@]}"; do
  say "scene \"$s\""
  status=0
  "$build/bench/scene_costs" --scene "$s" >"$out/scene-$s.txt" 2>"$out/scene-$s.err" || status=$?
  [ $status -eq 0 ] || [ $status -eq 3 ] || say "scene \"$s\" failed ($status): $(tail -1 "$out/scene-$s.err")"
  echo "$(load_note)" >"$out/scene-$s.load"
done

say "start-up and idle cost in a window"
window=$out/window.txt
if command -v Xvfb >/dev/null; then
  tools/bench/window_costs.sh "$build" 15 >"$window" 2>"$out/window.err" || true
fi
echo "$(load_note)" >"$out/window.load"

# Instruction counts per frame for the three busiest scenes (by median simulation time).
busiest=()
if command -v valgrind >/dev/null; then
  mapfile -t busiest < <(for s in "${scenes[@]}"; do
    f=$out/scene-$s.txt
    m=$(value "$f" sim_median_ms)
    [ -n "$m" ] && printf '%s\t%s\n' "$m" "$s"
  done | sort -gr | head -3 | cut -f2)
  for s in "${busiest[@]}"; do
    say "callgrind \"$s\""
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind-$s.out" \
      --toggle-collect='engine::World::step(float)' \
      "$build/bench/scene_costs" --scene "$s" --seconds 10 --render-every 0 \
      >"$out/callgrind-$s.txt" 2>/dev/null || true
  done
fi

say "every Google benchmark"
for b in "$build"/bench/*_bench; do
  name=$(basename "$b")
  say "$name"
  "$b" --benchmark_format=json --benchmark_min_time=0.05 >"$out/$name.json" 2>/dev/null ||
    say "$name failed"
  [ "$name" != scaling_bench ] || echo "$(load_note)" >"$out/scaling.load"
done

# ---- the report ----
{
  echo "# Benchmark report"
  echo
  echo "Written by \`./dev bench\` ($(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD))."
  echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores,"
  echo "$(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo) memory, Linux $(uname -r);"
  echo "a Release build. The machine is shared: the load average (1, 5, 15 min) is noted by each figure."
  echo
  echo "## Scenes of the build list"
  echo
  echo "A switch from the living room to the scene (the frame it loads in), resident memory after it,"
  echo "then a scripted minute of play (the monkey player, seed 1, 3,600 frames at 60 Hz; frames of"
  echo "scenes it followed buttons to are counted too): simulation time per frame (median, 99th"
  echo "percentile), and the software renderer drawing the scene into 1280x800 (median of every 10th"
  echo "frame). Budgets: simulation ≤ $SIM_MS ms a frame (median), switch ≤ $SWITCH_MS ms, memory ≤ $RSS_MB MB."
  echo
  echo "| scene | switch ms | RSS after load MB | sim median ms | sim p99 ms | render ms | peak RSS MB | load avg |"
  echo "|---|---|---|---|---|---|---|---|"
  for s in "${scenes[@]}"; do
    f=$out/scene-$s.txt
    if [ "$(value "$f" missing)" = 1 ] || [ ! -s "$f" ]; then
      echo "| $s | missing | | | | | | |"
      continue
    fi
    sw=$(value "$f" switch_ms) rss=$(value "$f" rss_after_load_mb) med=$(value "$f" sim_median_ms)
    p99=$(value "$f" sim_p99_ms) ren=$(value "$f" render_median_ms) peak=$(value "$f" rss_peak_mb)
    if [ -z "$med" ]; then
      echo "| $s | failed | | | | | | |"
      missed+=("\"$s\" did not run")
      continue
    fi
    mark() { over "$1" "$2" && printf '**%s** (over)' "$1" || printf '%s' "$1"; }
    echo "| $s | $(mark "$sw" $SWITCH_MS) | $(mark "$rss" $RSS_MB) | $(mark "$med" $SIM_MS) | $p99 | $ren | $(mark "$peak" $RSS_MB) | $(cat "$out/scene-$s.load") |"
    over "$sw" $SWITCH_MS && missed+=("switch to \"$s\": $sw ms")
    over "$rss" $RSS_MB && missed+=("memory in \"$s\": $rss MB")
    over "$peak" $RSS_MB && missed+=("peak memory in \"$s\": $peak MB")
    over "$med" $SIM_MS && missed+=("simulation in \"$s\": $med ms a frame")
  done
  echo
  echo "## Saving and loading the building scenes"
  echo
  echo "Through the scene's own saver after the minute of play: save as leaving does it (bar and"
  echo "lockers closed, every listed object read, the file written atomically), load as coming back"
  echo "does it (the file read, everything put back); median of 21. Budget: ≤ $SAVE_MS ms each."
  echo
  echo "The save flushes the file and its folder to disk, so a disk kept busy by other programs shows"
  echo "in its time: the fastest of the 21 is given beside the median, and the processor time of the"
  echo "save (the game's own work, without the wait for the disk), which the budget is checked on."
  echo
  echo "| scene | saved objects | save ms (fastest) | save processor ms | load ms (fastest) | file bytes | load avg |"
  echo "|---|---|---|---|---|---|---|"
  for s in "${scenes[@]}"; do
    case "$s" in *BuildingScene*) ;; *) continue ;; esac
    f=$out/scene-$s.txt
    if [ ! -s "$f" ] || [ "$(value "$f" missing)" = 1 ]; then
      echo "| $s | missing | | | | | |"
      continue
    fi
    sv=$(value "$f" save_ms) sc=$(value "$f" save_cpu_ms) ld=$(value "$f" load_ms)
    echo "| $s | $(value "$f" saved_objects) | $sv ($(value "$f" save_fastest_ms)) | $sc | $ld ($(value "$f" load_fastest_ms)) | $(value "$f" save_bytes) | $(cat "$out/scene-$s.load") |"
    [ -n "$sc" ] && [ -n "$ld" ] || missed+=("saving and loading \"$s\" not measured")
    [ -n "$sc" ] && over "$sc" $SAVE_MS && missed+=("saving \"$s\": $sc ms of processor time")
    [ -n "$ld" ] && over "$ld" $SAVE_MS && missed+=("loading \"$s\": $ld ms")
  done
  echo
  echo "## Start-up and an idle window"
  echo
  echo "In a real window under Xvfb with the software renderer (tools/bench/window_costs.sh): launch"
  echo "to the first presented frame, median of 15 launches, and the processor time (all threads) used"
  echo "by then; the game's first start has an empty picture cache, the second finds the rasters of"
  echo "the first and alternates with the minimal SDL program (bench/minimal_window.cpp) so that both"
  echo "see the same load. The minimal program runs as SDL sets it up (its software frames shown"
  echo "through an OpenGL texture) and with SDL_FRAMEBUFFER_ACCELERATION=0 (shown straight through"
  echo "X11, as the game asks for). CPU of the window left idle for 10 s (2 to 12 s after launch), in"
  echo "cores. Budget: start-up ≤ $START_S s. Load: $(cat "$out/window.load")."
  echo
  if [ -s "$window" ]; then
    sm=$(value "$window" start_minimal) sd=$(value "$window" start_minimal_direct)
    sf=$(value "$window" start_game_first) ss=$(value "$window" start_game_second)
    cm=$(value "$window" cpu_start_minimal) cx=$(value "$window" cpu_start_minimal_direct)
    cs=$(value "$window" cpu_start_game_second)
    ratio() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "%.2fx, %.2fx", a / b, a / c }'; }
    echo "| | minimal SDL program | minimal, straight through X11 | game, first start | game, second start (to each minimal) |"
    echo "|---|---|---|---|---|"
    echo "| launch to first frame, s | $sm | $sd | $sf | $ss ($(ratio "$ss" "$sm" "$sd")) |"
    echo "| processor time by then, s | $cm | $cx | $(value "$window" cpu_start_game_first) | $cs ($(ratio "$cs" "$cm" "$cx")) |"
    echo "| idle CPU over 10 s, cores: the living room at rest (the title, which animates) | $(value "$window" idle_minimal) | | | $(value "$window" idle_game) ($(value "$window" idle_game_title)) |"
    over "$ss" $START_S && missed+=("start-up: $ss s")
  else
    echo "Not measured: Xvfb is missing (\`apt-get install xvfb\`)."
    missed+=("start-up not measured")
  fi
  echo
  echo "## Instructions per frame (callgrind)"
  echo
  echo "The three scenes with the highest median simulation time, 10 s of the same scripted play,"
  echo "instructions executed inside \`World::step\` divided by the frames; these do not depend on the"
  echo "machine's load, so they compare between commits."
  echo
  if [ ${#busiest[@]} -gt 0 ]; then
    echo "| scene | frames | instructions per frame |"
    echo "|---|---|---|"
    for s in "${busiest[@]}"; do
      cg=$out/callgrind-$s.out
      frames=$(value "$out/callgrind-$s.txt" frames)
      ir=$(awk '/^(summary|totals):/ { print $2 }' "$cg" 2>/dev/null | tail -1)
      if [ -n "$frames" ] && [ -n "$ir" ]; then
        echo "| $s | $frames | $(awk -v i="$ir" -v f="$frames" 'BEGIN { printf "%.0f", i / f }') |"
      else
        echo "| $s | failed | |"
      fi
    done
  else
    echo "Not measured: valgrind is missing (\`apt-get install valgrind\`)."
  fi
  echo
  echo "## Scaling"
  echo
  echo "A generated building scene (bench/generated_building.h, loaded from its scene file through"
  echo "the scene loader as content is): small props and as many shelves (placing areas of two"
  echo "points), one of each to a cell of a wide room, every size equally crowded, so only the room"
  echo "grows (bench/scaling_bench.cpp). Time per operation, and its growth exponent (1 = linear):"
  echo "from the smallest size, and from the size before. Pick and drop must grow sub-linearly"
  echo "(exponent below 1), the rest no faster than linearly. Load: $(cat "$out/scaling.load" 2>/dev/null)."
  echo
  sj=$out/scaling_bench.json
  if [ -s "$sj" ]; then
    echo "| operation | interactables / areas | time | unit | exponent | exponent from the size before |"
    echo "|---|---|---|---|---|---|"
    jq -r '.benchmarks[] | select(.run_type == "iteration") |
      [.name, (.interactables // 0), (.areas // 0), .real_time, .time_unit] | @tsv' "$sj" |
      awk -F'\t' '
        function exponent(t0, n0) {
          if ($2 != n0 && n0 > 0 && t0 > 0) return sprintf("%.2f", log($4 / t0) / log($2 / n0))
          return ""
        }
        {
          split($1, p, "/"); op = p[1]; sub(/^BM_/, "", op)
          if (!(op in first)) { first[op] = $4; firstN[op] = $2 }
          else { prev = exponent(last[op], lastN[op]) }
          printf "| %s | %d / %d | %s | %s | %s | %s |\n", op, $2, $3,
            sprintf($4 >= 1000 ? "%.0f" : "%.3g", $4), $5,
            exponent(first[op], firstN[op]), (op in last) ? prev : ""
          last[op] = $4; lastN[op] = $2
        }'
  else
    echo "Not measured."
  fi
  echo
  echo "## Every Google benchmark"
  echo
  echo "| benchmark | time | unit |"
  echo "|---|---|---|"
  for j in "$out"/*_bench.json; do
    jq -r '.benchmarks[]? | select(.run_type == "iteration") |
      "| \(.name) | \(.real_time * 1000 | round / 1000) | \(.time_unit) |"' "$j" 2>/dev/null || true
  done
  echo
  echo "## Budgets"
  echo
  if [ ${#missed[@]} -eq 0 ]; then
    echo "Every budget met."
  else
    echo "Missed:"
    for m in "${missed[@]}"; do echo "- $m"; done
  fi
  if [ -f bench/REPORT-notes.md ]; then
    echo
    cat bench/REPORT-notes.md
  fi
} >"$report.tmp"
mv "$report.tmp" "$report"
say "wrote $report"
printf '%s\n' "${missed[@]}" >"$out/missed.txt"
if [ "$check" = --check ]; then
  if [ ${#missed[@]} -gt 0 ]; then
    say "budgets missed:"
    printf '  %s\n' "${missed[@]}" >&2
    exit 1
  fi
  say "every budget met"
fi
