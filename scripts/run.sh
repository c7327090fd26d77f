#!/usr/bin/env bash
# Installs what is missing, builds, and starts stagecurtain; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh default >&2
exec build/default/Stagecurtain.app/Contents/MacOS/stagecurtain "$@"
