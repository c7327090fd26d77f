#!/usr/bin/env bash
# Installs what is missing, then configures and builds one preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
# At most six jobs: the machines it runs on are shared.
jobs="$(nproc)"
[ "$jobs" -le 6 ] || jobs=6
cmake --build --preset "$preset" -j "$jobs"
