#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on its embedded database.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTORIXA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build"
exec "$build/bin/vantorixa" "$@"
