#!/usr/bin/env bash
# The browser test: the committed living-room script played natively (headless screenshots)
# and in the page in headless Chromium, compared; then a reload and the monkey player.
#   tools/web/browser/run_test.sh BUILD_WEB_DIR NATIVE_BUILD_DIR [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
web=$1 native=$2 out=${3:-$1/browser-test}
script=$root/content/scripts/web_living_room.txt
rm -rf "$out"
mkdir -p "$out/native"
if [ ! -f "$here/node_modules/playwright-core/package.json" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
game=$native/app/playtown
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --scene 6.1.BuildingScene --data-dir "$data/played" --input "$script" \
  --screenshot "$out/native/play.png" >/dev/null 2>&1
"$game" --headless --scene 6.1.BuildingScene --data-dir "$data/played" --seconds 3 \
  --screenshot "$out/native/reload.png" >/dev/null 2>&1
"$game" --headless --scene 6.1.BuildingScene --data-dir "$data/fresh" --seconds 3 \
  --screenshot "$out/native/fresh.png" >/dev/null 2>&1
exec node "$here/browser_test.mjs" "$web" "$script" "$out/native" "$out"
