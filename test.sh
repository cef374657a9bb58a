#!/usr/bin/env bash
# Sets everything up and runs every test: the headless ones, then the GUI ones on one Xvfb display.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="${VELNOR_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps"
"$root/scripts/configure-build"
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
status=0
ctest --output-on-failure -j"$(nproc)" -L unit || status=1
# GUI tests share one display; its lock runs them one after another under -j too.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)" -L gui || status=1
exit $status
