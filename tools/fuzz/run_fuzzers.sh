#!/usr/bin/env bash
# Runs the fuzz targets one after another and reports the code each reached.
#   tools/fuzz/run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# TARGET is a name like scene_file (default: every *_fuzz in BUILD_DIR/fuzz). Each target starts
# from its committed seeds (fuzz/corpus/TARGET), seeds made from the real content at this moment,
# and what earlier runs found (BUILD_DIR/fuzz-corpus/TARGET, where new inputs go). Its longest
# input is fitted to the longest seed, and fuzz/dict/TARGET.dict (with fuzz/dict/json.dict for the
# JSON readers) gives it tokens. Findings land in BUILD_DIR/fuzz-findings/TARGET/.
# Prints one line per target: edges (libFuzzer's "cov") at the start and at the end, runs, and
# what the corpus holds. Exits 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
cd "$root"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/*_fuzz; do
    n=$(basename "$f")
    targets+=("${n%_fuzz}")
  done
fi

# The pictures the scenes draw, for the picture seeds.
scene_pictures() {
  grep -ho '"\(art\|emoji\)/[^"]*\.svg"' content/scenes/*.json | tr -d '"' | sort -u
}

# Seeds taken from content/ now, so they follow the content as it grows; big files are cut to
# the part their reader looks at.
make_seeds() {  # target, folder
  local target=$1 out=$2 f i
  case "$target" in
    scene_file)
      # One line each: the same scene, fewer bytes for the fuzzer to carry.
      for f in content/scenes/*.json; do jq -c . "$f" >"$out/$(basename "$f")"; done ;;
    template_file)
      # Every object and template of every scene, as a template file of its own; those that
      # refer outside themselves are refused, and the fuzzer learns from that too.
      for f in content/scenes/*.json; do
        i=0
        jq -c '(.objects // [])[], ((.templates // {}) | .[])' "$f" | while IFS= read -r line; do
          i=$((i + 1))
          printf '%s\n' "$line" >"$out/$(basename "$f" .json).$i.json"
        done
      done ;;
    animation_clip) cp content/anim/*.anim.json "$out/" 2>/dev/null || true ;;
    animator_controller) cp content/anim/*.controller.json "$out/" 2>/dev/null || true ;;
    build_list) cp content/build_list.json "$out/" ;;
    scene_state_saver) cp content/data/*.json "$out/" ;;
    input_script) cp content/scripts/*.txt "$out/" 2>/dev/null || true ;;
    wav_header)
      # The header and the start of the samples; the reader never looks further.
      for f in "$build"/sounds/*.wav; do head -c 256 "$f" >"$out/$(basename "$f")"; done ;;
    picture_header)
      for f in $(scene_pictures); do
        [ -f "content/$f" ] && head -c 1024 "content/$f" >"$out/$(basename "$f")"
      done ;;
  esac
}

# The target's dictionary (fuzz/dict/TARGET.dict), with the JSON one for the JSON readers:
# tokens the mutations would hardly make up by chance, such as "inf" or "1e39".
make_dictionary() {  # target, file
  local target=$1 out=$2
  : >"$out"
  case "$target" in
    scene_file | template_file | animation_clip | animator_controller | build_list | settings | \
      preferences | scene_state_saver) cat fuzz/dict/json.dict >>"$out" ;;
  esac
  [ -f "fuzz/dict/$target.dict" ] && cat "fuzz/dict/$target.dict" >>"$out"
  [ -s "$out" ]
}

largest_file() {  # folders...
  find "$@" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -1
}

results=()
failed=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/${target}_fuzz"
  [ -x "$binary" ] || { echo "no fuzz target $target" >&2; exit 2; }
  corpus="$build/fuzz-corpus/$target"
  seeds="$build/fuzz-seeds/$target"
  findings="$build/fuzz-findings/$target"
  committed="fuzz/corpus/$target"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds" "$findings" "$committed"
  make_seeds "$target" "$seeds"
  largest=$(largest_file "$seeds" "$committed")
  max_len=$(( ${largest:-0} * 5 / 4 ))
  [ "$max_len" -ge 512 ] || max_len=512
  dictionary=()
  if make_dictionary "$target" "$build/fuzz-seeds/$target.dict"; then
    dictionary=(-dict="$build/fuzz-seeds/$target.dict")
  fi
  log="$build/fuzz-findings/$target.log"
  echo "[fuzz] $target for $seconds s (max_len $max_len)" >&2
  status=0
  "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=25 -print_final_stats=1 \
    "${dictionary[@]}" -artifact_prefix="$findings/" "$corpus" "$seeds" "$committed" \
    >"$log" 2>&1 || status=$?
  start=$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  end=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo '?')
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  inputs=$(find "$corpus" -type f | wc -l)
  line=$(printf '%-20s edges %6s -> %6s   runs %10s   corpus %6s inputs' \
    "$target" "$start" "$end" "$runs" "$inputs")
  if [ "$status" -ne 0 ]; then
    failed=1
    found=$(grep -o 'Test unit written to .*' "$log" | tail -1 | sed 's/^Test unit written to //')
    line="$line   FOUND: ${found:-see $log}"
  fi
  results+=("$line")
done

echo "[fuzz] edges reached (libFuzzer's cov), per target:" >&2
printf '%s\n' "${results[@]}"
exit "$failed"
