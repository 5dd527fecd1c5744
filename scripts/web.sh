#!/usr/bin/env bash
# Builds the browser page (the web preset, Debian's emscripten, nothing
# downloaded) and serves it on 127.0.0.1, printing the address to open.
#   scripts/web.sh [PORT]        build and serve (8000 by default; Ctrl+C stops)
#   scripts/web.sh --build-only  build only: the page is build/web/page/
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in emcc node python3; do
  if ! command -v "$tool" > /dev/null; then
    source scripts/packages.sh
    echo "scripts/web.sh: $tool is missing; on Debian: apt-get install ${TRAFIKON_WEB_PACKAGES[*]}" >&2
    exit 1
  fi
done
# Debian's emscripten runs its JS optimizer with node, which finds acorn here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web -j "$(nproc)"
[ "${1:-}" = --build-only ] && exit 0
port=${1:-8000}
echo "Trafikon in a browser: open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/page
