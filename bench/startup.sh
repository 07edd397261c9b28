#!/usr/bin/env bash
# Start-up time and memory of telvane-emulated.exe and telvane.exe against a
# minimal Win32 dialog program, under the same Wine. Run by hand:
#   bench/startup.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}"
build_windows --target telvane telvane-emulated minimal_dialog startup_probe
setup_wine
bin="build/mingw/bin"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine wineboot >/dev/null 2>&1
    wine "$1/startup_probe.exe" "$2" "$1/minimal_dialog.exe" "$1/telvane-emulated.exe" "$1/telvane.exe"
    status=$?
    wineserver -k
    exit $status' _ "$bin" "${1:-10}"
