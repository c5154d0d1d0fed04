#!/usr/bin/env bash
# Gathers what the page packs into playtown.data, laid out as the game finds it: the content
# folder (with only the emoji the scenes name), the generated sounds at the build's own path,
# and the game font at its Debian path.
#   tools/web/stage_content.sh SOURCE_DIR STAGE_DIR SOUNDS_DIR
# Touches STAGE_DIR/stage.stamp only when something packed changed, so the page is relinked
# only then.
set -euo pipefail
src=$1 stage=$2 sounds=$3
new=$stage/root.new
rm -rf "$new"
mkdir -p "$new/content" "$new$sounds"
(cd "$src/content" && tar --exclude=./emoji -cf - .) | (cd "$new/content" && tar -xf -)
mkdir -p "$new/content/emoji"
grep -rhoE 'emoji/[0-9a-f-]+\.svg' "$src/content" --include='*.json' | sort -u | while read -r rel; do
  if [ -f "$src/content/$rel" ]; then cp "$src/content/$rel" "$new/content/$rel"; fi
done
cp "$sounds"/*.wav "$new$sounds/" 2>/dev/null || true
for font in /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  if [ -f "$font" ]; then
    mkdir -p "$new$(dirname "$font")"
    cp "$font" "$new$font"
    break
  fi
done
sum() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum) 2>/dev/null | sha256sum; }
if [ -d "$stage/root" ] && [ "$(sum "$stage/root")" = "$(sum "$new")" ] && [ -f "$stage/stage.stamp" ]; then
  rm -rf "$new"
  exit 0
fi
rm -rf "$stage/root"
mv "$new" "$stage/root"
touch "$stage/stage.stamp"
