#!/usr/bin/env bash
# Sets everything up and starts Velnor. Arguments go to the program (e.g. a design file).
# Builds the program only; ./test.sh builds the tests and benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps"
"$root/scripts/configure-build" velnor
exec "${VELNOR_BUILD_DIR:-$root/build}/src/app/velnor" "$@"
