#!/usr/bin/env bash
# Installs the emoji pictures the game draws (the npm package named in package.json) into
# node_modules/ at the repository root, and links them as content/emoji, so that scenes name an
# emoji as "emoji/<codepoint>.svg" like any other picture. Neither is committed.
#   tools/install_art.sh     install when missing or when package-lock.json changed
# Or source this file and call install_art. Needs node and npm (Debian: nodejs, npm).

install_art() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local marker="$root/node_modules/.package-lock.json"
  # npm writes that marker on every install; a lock file newer than it means the set changed.
  if [ ! -f "$root/node_modules/@twemoji/svg/1f600.svg" ] || [ "$root/package-lock.json" -nt "$marker" ]; then
    if ! command -v npm >/dev/null 2>&1; then
      echo "install_art: npm is missing; install the Debian packages nodejs and npm" >&2
      return 1
    fi
    echo "install_art: installing the emoji pictures (npm ci)" >&2
    (cd "$root" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || return 1
  fi
  local link="$root/content/emoji"
  if [ ! -e "$link" ] || [ -L "$link" ]; then
    ln -sfn ../node_modules/@twemoji/svg "$link"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  install_art
fi
