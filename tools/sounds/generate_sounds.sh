#!/usr/bin/env bash
# Makes every sound clip of the game into OUT_DIR as 16-bit mono WAV at 44.1 kHz: effects
# synthesised with sox, voice prompts spoken by espeak-ng. Nothing here is committed; the build
# runs this into its own tree (build/sounds/).
#   tools/sounds/generate_sounds.sh OUT_DIR
# A clip already newer than this script is kept, so a second run does nothing; editing a
# recipe here makes every clip again.
set -euo pipefail

out=${1:?usage: generate_sounds.sh OUT_DIR}
script=$(realpath "${BASH_SOURCE[0]}")
mkdir -p "$out"
out=$(realpath "$out")

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "generate_sounds: $tool is missing (Debian package $tool)" >&2; exit 1; }
done

FORMAT=(-r 44100 -c 1 -b 16)
# Every clip peaks 3 dB under full scale so overlapping one-shots rarely clip.
PEAK_DB=-3

fresh() { [ -s "$out/$1.wav" ] && [ "$out/$1.wav" -nt "$script" ]; }

# Builds one clip in its own scratch folder (so clips can be made side by side) and moves it
# into place whole, so an interrupted run never leaves a half-written clip behind.
# The recipe function writes "$work/clip.wav".
make_clip() {  # name recipe-function
  local name=$1 recipe=$2
  fresh "$name" && return 0
  local work="$out/.work-$name"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$recipe")
  sox -V1 "$work/clip.wav" "${FORMAT[@]}" "$out/.$name.wav" gain -n "$PEAK_DB"
  mv -f "$out/.$name.wav" "$out/$name.wav"
  rm -rf "$work"
}

synth() { sox -V1 -n "${FORMAT[@]}" "$@"; }  # file effects...

# --- effects ------------------------------------------------------------------------------
click() { synth clip.wav synth 0.04 sine 1800 sine mix 2700 fade q 0.001 0.04 0.035; }

impact() { synth clip.wav synth 0.3 sine 120-40 brownnoise mix lowpass 900 fade q 0.001 0.3 0.27; }

whoosh() { synth clip.wav synth 0.5 pinknoise band 1400 1100 fade h 0.22 0.5 0.26; }

pop() { synth clip.wav synth 0.09 sine 300-1200 fade q 0.002 0.09 0.06; }

pick_up() { synth clip.wav synth 0.13 sine 600-1150 fade q 0.003 0.13 0.09; }

placed() {  # a two-note "snap" chime
  synth a.wav synth 0.08 sine 1046.5 sine mix 2093 fade q 0.002 0.08 0.05
  synth b.wav synth 0.18 sine 1568 sine mix 3136 fade q 0.002 0.18 0.16
  sox -V1 a.wav b.wav clip.wav
}

door_open() {  # latch click, then a short creak
  synth latch.wav synth 0.05 square 900 lowpass 3000 fade q 0 0.05 0.04
  synth creak.wav synth 0.55 sawtooth 140-220 tremolo 24 70 lowpass 1800 fade q 0.06 0.55 0.18
  sox -V1 latch.wav creak.wav clip.wav
}

door_close() {  # a soft thump with the latch catching just after it
  synth thump.wav synth 0.32 sine 95-45 brownnoise mix lowpass 700 fade q 0.001 0.32 0.28
  synth latch.wav synth 0.05 square 1100 lowpass 3000 fade q 0 0.05 0.04 pad 0.06
  sox -V1 -m thump.wav latch.wav clip.wav
}

motor_loop() {
  # Every part repeats a whole number of times a second (55 Hz, 110 Hz, 12 Hz wobble), so a
  # one-second cut taken after the filter has settled loops without a seam.
  synth long.wav synth 1.5 sawtooth 55 sawtooth mix 110 tremolo 12 40 lowpass 700
  sox -V1 long.wav clip.wav trim 0.5 1
}

water_loop() {
  # A trickle: bright noise that wobbles 8 times a second; a one-second cut loops unnoticed.
  synth long.wav synth 1.5 pinknoise band 2600 1600 tremolo 8 60 vol 0.7
  sox -V1 long.wav clip.wav trim 0.5 1
}

wind_loop() {
  # A soft breeze in a kite's sail: low noise swelling twice a second.
  synth long.wav synth 1.5 brownnoise band 520 380 tremolo 2 55
  sox -V1 long.wav clip.wav trim 0.5 1
}

music_loop() {
  # Four bars at 120 beats a minute: a plucked pentatonic tune over a soft sine bass. Each
  # note fades out inside its own slot, so the loop point is silent on both sides.
  local melody=(C5 E5 G5 E5 A5 G5 E5 D5 C5 D5 E5 G5 E5 D5 C5 G4)
  local bass=(C3 C3 A2 A2 F2 F2 G2 G2)
  local tune=() low=() i=0 n
  for n in "${melody[@]}"; do
    synth "m$i.wav" synth 0.25 pluck "$n" fade q 0.005 0.25 0.12
    tune+=("m$i.wav"); i=$((i + 1))
  done
  i=0
  for n in "${bass[@]}"; do
    synth "b$i.wav" synth 0.5 sine "$n" vol 0.5 fade q 0.02 0.5 0.2
    low+=("b$i.wav"); i=$((i + 1))
  done
  sox -V1 "${tune[@]}" tune.wav
  sox -V1 "${low[@]}" low.wav
  sox -V1 -m tune.wav low.wav clip.wav
}

# --- the building scenes' devices ----------------------------------------------------------
lamp_click() {  # a wall switch: click down, click up
  synth a.wav synth 0.018 square 2400 lowpass 5000 fade q 0 0.018 0.014
  synth b.wav synth 0.03 square 1700 lowpass 4000 fade q 0 0.03 0.026 pad 0.04
  sox -V1 -m a.wav b.wav clip.wav
}

fridge_open() {  # the seal lets go with a soft pop, then the hum of the light
  synth pop.wav synth 0.12 brownnoise lowpass 1200 fade q 0.002 0.12 0.1
  synth thup.wav synth 0.2 sine 220-110 fade q 0.005 0.2 0.16
  synth hum.wav synth 0.35 sine 120 sine mix 240 vol 0.25 fade q 0.05 0.35 0.2 pad 0.08
  sox -V1 -m pop.wav thup.wav hum.wav clip.wav
}

fridge_close() {  # a rubbery thump as the door meets the seal
  synth thump.wav synth 0.28 sine 120-50 brownnoise mix lowpass 600 fade q 0.001 0.28 0.24
  synth seal.wav synth 0.1 pinknoise band 500 300 fade q 0.002 0.1 0.08
  sox -V1 -m thump.wav seal.wav clip.wav
}

fire_crackle() {
  # Two seconds of a low rumble with crackles scattered at fixed moments, so every build makes
  # the same clip; the rumble is noise, so the loop point does not show.
  synth rumble.wav synth 2 brownnoise lowpass 350 vol 0.5
  local pops=() t i=0
  for t in 0.07 0.21 0.34 0.52 0.6 0.81 0.95 1.12 1.2 1.38 1.55 1.63 1.79 1.9; do
    synth "p$i.wav" synth 0.02 whitenoise highpass 1500 fade q 0 0.02 0.018 pad "$t"
    pops+=("p$i.wav"); i=$((i + 1))
  done
  sox -V1 -m rumble.wav "${pops[@]}" long.wav
  sox -V1 long.wav clip.wav trim 0 2
}

music_box() {  # a tinkling tune of two seconds: the music box plays it once
  local notes=(C6 E6 G6 E6 C6 G5 A5 E6 D6 C6)
  local parts=() i=0 n
  for n in "${notes[@]}"; do
    synth "n$i.wav" synth 0.2 pluck "$n" synth 0.2 sine mix "$n" fade q 0.002 0.2 0.17
    parts+=("n$i.wav"); i=$((i + 1))
  done
  sox -V1 "${parts[@]}" tune.wav
  sox -V1 tune.wav clip.wav reverb 30 50 40 pad 0 0.2
}

tv_switch() {  # the set comes on a new channel with a bright blip
  synth clip.wav synth 0.16 sine 500-1100 square mix 1000 lowpass 3000 fade q 0.003 0.16 0.1
}

jar_clink() {  # the glass lid lifts with a ting
  synth clip.wav synth 0.45 sine 2600 sine mix 3950 fade q 0.001 0.45 0.42
}

basket_rustle() {  # wicker and fruit shifting
  synth clip.wav synth 0.35 pinknoise band 3200 2000 tremolo 30 80 fade q 0.02 0.35 0.2
}

chest_creak() {  # the lid's hinge, then a toy knocking on the wood
  synth creak.wav synth 0.35 sawtooth 160-240 tremolo 28 70 lowpass 1600 fade q 0.03 0.35 0.12
  synth knock.wav synth 0.08 sine 300-150 fade q 0.001 0.08 0.07
  sox -V1 creak.wav knock.wav clip.wav
}

DEVICE_CLIPS=(lamp_click fridge_open fridge_close fire_crackle music_box tv_switch jar_clink
  basket_rustle chest_creak)

# --- the claw machine ------------------------------------------------------------------------
claw_hum() {
  # The motor's whirr while the claw moves: 100 and 200 Hz with a fast flutter; every part
  # repeats a whole number of times a second, so a one-second cut loops without a seam.
  synth long.wav synth 1.5 sawtooth 100 sine mix 200 tremolo 20 35 lowpass 900 vol 0.6
  sox -V1 long.wav clip.wav trim 0.5 1
}

toy_squeak() {  # a soft toy squeezed by the claw: a rubbery squeak up and back down
  synth clip.wav synth 0.28 sine 900-1500 tremolo 28 40 synth 0.28 sine fmod 1400-1000 fade q 0.01 0.28 0.1
}

MINIGAME_CLIPS=(claw_hum toy_squeak)

# --- the rides -----------------------------------------------------------------------------
carousel_tune() {
  # A fairground waltz for the carousel, eight bars of three beats at 200 a minute: a bright
  # organ melody over oom-pah-pah. Every note fades inside its own beat, so the loop is seamless.
  local melody=(G5 E5 E5 F5 D5 D5 C5 D5 E5 F5 G5 G5 G5 E5 E5 F5 D5 D5 C5 E5 G5 C6 C6 C6)
  local bass=(C3 E4 E4 G2 F4 F4 C3 E4 E4 G2 F4 F4 C3 E4 E4 G2 F4 F4 C3 E4 G4 C3 E4 E4)
  local tune=() low=() i=0 n
  for n in "${melody[@]}"; do
    synth "m$i.wav" synth 0.3 square "$n" sine mix "$n" lowpass 2400 vol 0.5 fade q 0.01 0.3 0.1
    tune+=("m$i.wav"); i=$((i + 1))
  done
  i=0
  for n in "${bass[@]}"; do
    synth "b$i.wav" synth 0.3 pluck "$n" vol 0.6 fade q 0.005 0.3 0.15
    low+=("b$i.wav"); i=$((i + 1))
  done
  sox -V1 "${tune[@]}" tune.wav
  sox -V1 "${low[@]}" low.wav
  sox -V1 -m tune.wav low.wav clip.wav
}

NAVIGATION_CLIPS=(carousel_tune)

# --- the park's gate, machines, food and bin -------------------------------------------------
ticket_print() {  # the machine whirrs a ticket out and cuts it with a tick
  synth whirr.wav synth 0.32 square 170 tremolo 38 85 lowpass 1400 fade q 0.01 0.32 0.06
  synth tick.wav synth 0.02 square 2200 lowpass 5000 fade q 0 0.02 0.016 pad 0.33
  sox -V1 -m whirr.wav tick.wav clip.wav
}

turnstile() {  # the arm's ratchet: six quick clicks, each a little softer
  local parts=() i v
  for i in 0 1 2 3 4 5; do
    v=$(awk "BEGIN { print 1 - $i * 0.12 }")
    synth "c$i.wav" synth 0.014 square 1500 lowpass 4200 vol "$v" fade q 0 0.014 0.01 pad 0 0.05
    parts+=("c$i.wav")
  done
  sox -V1 "${parts[@]}" clip.wav
}

coin_clink() {  # a coin drops on metal: a bright ping and a smaller one as it settles
  synth a.wav synth 0.3 sine 2637 sine mix 3951 fade q 0.001 0.3 0.28
  synth b.wav synth 0.18 sine 3136 vol 0.5 fade q 0.001 0.18 0.16 pad 0.09
  sox -V1 -m a.wav b.wav clip.wav
}

vending_thunk() {  # something drops into the tray with a hollow thud
  synth thud.wav synth 0.32 sine 110-45 brownnoise mix lowpass 520 fade q 0.001 0.32 0.28
  synth box.wav synth 0.12 sine 240 vol 0.4 fade q 0.001 0.12 0.1
  sox -V1 -m thud.wav box.wav clip.wav
}

juice_pour() {
  # A thick, bubbling pour: low noise that gurgles eleven times a second; a one-second cut
  # loops unnoticed.
  synth long.wav synth 1.5 brownnoise band 760 420 tremolo 11 70
  sox -V1 long.wav clip.wav trim 0.5 1
}

munch() {  # three crunchy bites
  local parts=() i
  for i in 0 1 2; do
    synth "b$i.wav" synth 0.09 whitenoise band 2400 1600 tremolo 60 60 fade q 0.002 0.09 0.07 pad 0 0.07
    parts+=("b$i.wav")
  done
  sox -V1 "${parts[@]}" clip.wav
}

bin_lid() {  # the lid swings and clangs shut on the bin
  synth clang.wav synth 0.45 sine 520 sine mix 790 sine mix 1170 fade q 0.001 0.45 0.42
  synth thud.wav synth 0.15 sine 140-70 lowpass 600 fade q 0.001 0.15 0.12
  sox -V1 -m clang.wav thud.wav clip.wav
}

hooray() { say "Hooray!"; }

PARK_CLIPS=(ticket_print turnstile coin_clink vending_thunk juice_pour munch bin_lid hooray)

# --- the rooms' own doors -------------------------------------------------------------------
room_door_open() {  # the handle turns with two clicks, then a long, soft creak of a big door
  synth handle.wav synth 0.04 square 700 lowpass 2500 fade q 0 0.04 0.03
  synth click.wav synth 0.03 square 1300 lowpass 3500 fade q 0 0.03 0.025 pad 0.07
  synth creak.wav synth 0.8 sawtooth 110-170 tremolo 18 60 lowpass 1400 vol 0.8 fade q 0.1 0.8 0.3 pad 0.12
  sox -V1 -m handle.wav click.wav creak.wav clip.wav
}

room_door_close() {  # a deep wooden knock as it swings to, the latch catching after it
  synth thump.wav synth 0.4 sine 80-40 brownnoise mix lowpass 500 fade q 0.001 0.4 0.34
  synth wood.wav synth 0.12 sine 210-150 fade q 0.001 0.12 0.1
  synth latch.wav synth 0.05 square 1000 lowpass 3000 fade q 0 0.05 0.04 pad 0.09
  sox -V1 -m thump.wav wood.wav latch.wav clip.wav
}

# --- background music ---------------------------------------------------------------------
# Tunes that loop for as long as a child plays: every note fades out inside its own slot and
# the bass with it, so the end runs into the start without a click. A melody note is "NOTE:B"
# with B its length in beats.
times() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

tune() {  # seconds-a-beat beats-a-bar melody-notes... -- bass-notes (one a bar)...
  local beat=$1 bar=$2
  shift 2
  local parts=() lows=() i=0 n len d
  while [ "$1" != "--" ]; do
    n=${1%%:*}; len=${1##*:}; shift
    d=$(times "$beat" "$len")
    synth "m$i.wav" synth "$d" pluck "$n" synth "$d" sine mix "$n" vol 0.8 fade q 0.006 "$d" "$(times "$d" 0.7)"
    parts+=("m$i.wav"); i=$((i + 1))
  done
  shift
  i=0
  d=$(times "$beat" "$bar")
  for n in "$@"; do
    synth "b$i.wav" synth "$d" sine "$n" sine mix "$n" vol 0.45 fade q 0.04 "$d" "$(times "$d" 0.5)"
    lows+=("b$i.wav"); i=$((i + 1))
  done
  sox -V1 "${parts[@]}" tune.wav
  sox -V1 "${lows[@]}" low.wav
  sox -V1 -m tune.wav low.wav clip.wav
}

home_tune() {  # the rooms of the house: a slow lullaby-like waltz in C, eight bars of three
  tune 0.62 3 \
    E5:1 G5:1 E5:1  D5:1 C5:2  D5:1 E5:1 G5:1  A5:3 \
    G5:1 E5:1 C5:1  D5:1 E5:1 D5:1  C5:1 D5:1 E5:1  C5:3 \
    -- C3 G2 C3 F2 C3 G2 G2 C3
}

title_tune() {  # the title: a bouncy march in C, eight bars of four
  tune 0.3 4 \
    C5:1 E5:1 G5:1 E5:1  F5:1 A5:1 G5:2  E5:1 G5:1 C6:1 G5:1  A5:1 F5:1 D5:2 \
    C5:1 E5:1 G5:1 E5:1  F5:1 A5:1 C6:2  B5:1 G5:1 D5:1 F5:1  E5:1 D5:1 C5:2 \
    -- C3 F2 C3 G2 C3 F2 G2 C3
}

SHELL_CLIPS=(room_door_open room_door_close home_tune title_tune)

# --- the boat, the drop tower, the roller coaster and the ferris wheel -----------------------
boat_ride() {
  # Water lapping at the hull under a slow plucked tune; two seconds, both parts repeating a
  # whole number of times in it, so the loop has no seam.
  synth water.wav synth 2 pinknoise band 900 700 tremolo 1.5 70 vol 0.5
  local notes=(G4 B4 D5 B4 C5 A4 B4 G4) parts=() i=0 n
  for n in "${notes[@]}"; do
    synth "n$i.wav" synth 0.25 pluck "$n" fade q 0.005 0.25 0.15
    parts+=("n$i.wav"); i=$((i + 1))
  done
  sox -V1 "${parts[@]}" tune.wav
  sox -V1 -m water.wav tune.wav clip.wav
}

tower_climb() {
  # The lift's chain ratchet: a click eight times a second over a low motor; one second loops.
  synth motor.wav synth 1 sawtooth 60 sawtooth mix 120 lowpass 500 vol 0.5
  local clicks=() t i=0
  for t in 0 0.125 0.25 0.375 0.5 0.625 0.75 0.875; do
    synth "c$i.wav" synth 0.03 square 1300 lowpass 3000 fade q 0 0.03 0.025 pad "$t"
    clicks+=("c$i.wav"); i=$((i + 1))
  done
  sox -V1 -m motor.wav "${clicks[@]}" long.wav
  sox -V1 long.wav clip.wav trim 0 1
}

tower_drop() {  # the fall: rushing air sweeping down, then the brakes' hiss
  synth air.wav synth 1.2 pinknoise band 1200 900 fade q 0.05 1.2 0.4
  synth fall.wav synth 1.2 sine 900-180 vol 0.35 fade q 0.05 1.2 0.4
  sox -V1 -m air.wav fall.wav rush.wav
  synth hiss.wav synth 0.8 whitenoise highpass 3000 vol 0.4 fade q 0.05 0.8 0.5
  sox -V1 rush.wav hiss.wav clip.wav
}

coaster_ride() {
  # The train's wheels on the rail joints, four knocks a second, under the rush of air; one
  # second loops.
  synth air.wav synth 1 brownnoise band 700 500 vol 0.6
  local knocks=() t i=0
  for t in 0 0.25 0.5 0.75; do
    synth "k$i.wav" synth 0.06 sine 180-90 fade q 0.001 0.06 0.05 pad "$t"
    knocks+=("k$i.wav"); i=$((i + 1))
  done
  sox -V1 -m air.wav "${knocks[@]}" long.wav
  sox -V1 long.wav clip.wav trim 0 1
}

wheel_music() {
  # A music-box waltz of three bars at 90 beats a minute; each note fades inside its slot.
  local notes=(C5 E5 G5 C6 G5 E5 F5 A5 C6 A5 F5 D5 E5 G5 C6 G5 E5 C5)
  local parts=() i=0 n
  for n in "${notes[@]}"; do
    synth "n$i.wav" synth 0.333 pluck "$n" synth 0.333 sine mix "$n" fade q 0.002 0.333 0.25
    parts+=("n$i.wav"); i=$((i + 1))
  done
  sox -V1 "${parts[@]}" clip.wav
}

RIDE_CLIPS=(boat_ride tower_climb tower_drop coaster_ride wheel_music)

# --- voice prompts ------------------------------------------------------------------------
# A bright, friendly voice: a female variant, higher pitch, a little slower than default.
# The silence espeak-ng leaves around the words is trimmed so a prompt sounds the moment it plays.
say() {
  espeak-ng -v en-us+f3 -p 70 -s 140 -w voice.wav "$1"
  sox -V1 voice.wav clip.wav silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
}
yay() { say "Yay!"; }
well_done() { say "Well done!"; }
great_job() { say "Great job!"; }
lets_play() { say "Let's play!"; }

# The grown-ups' gate: the task, then each number on its own, so any four can be said in turn.
# A plainer voice than the children's prompts, at an even pace.
say_plain() {
  espeak-ng -v en-us -s 135 -w voice.wav "$1"
  sox -V1 voice.wav clip.wav silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
}
gate_intro() { say_plain "For grown-ups. Touch the numbers:"; }
GATE_WORDS=(zero one two three four five six seven eight nine)
for n in 1 2 3 4 5 6 7 8 9; do
  eval "gate_$n() { say_plain \"${GATE_WORDS[$n]}\"; }"
done
GATE_CLIPS=(gate_intro gate_1 gate_2 gate_3 gate_4 gate_5 gate_6 gate_7 gate_8 gate_9)

CLIPS=(click impact whoosh pop pick_up placed door_open door_close motor_loop water_loop wind_loop music_loop
  yay well_done great_job lets_play)

pids=()
for clip in "${CLIPS[@]}" "${DEVICE_CLIPS[@]}" "${MINIGAME_CLIPS[@]}" "${GATE_CLIPS[@]}" \
  "${NAVIGATION_CLIPS[@]}" "${PARK_CLIPS[@]}" "${SHELL_CLIPS[@]}" "${RIDE_CLIPS[@]}"; do
  make_clip "$clip" "$clip" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "generate_sounds: some clips could not be made" >&2; exit 1; }
touch "$out/sounds.stamp"
