#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to
# the game (for example --data-dir DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
exec "$root/build/bin/jigsaw" "$@"
