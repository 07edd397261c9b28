#!/usr/bin/env bash
# The command line's monitoring check, telvane-cli-emulated.exe check, against
# a minimal console program that loads one string, started in turn under the
# same Wine: wall time and peak memory, and their ratios. Run by hand:
#   bench/cli.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}"
build_windows --target telvane-cli-emulated minimal_console cli_probe
setup_wine
bin="build/mingw/bin"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine wineboot >/dev/null 2>&1
    wine "$1/cli_probe.exe" "$2" "$1/telvane-cli-emulated.exe check" "$1/minimal_console.exe" \
        2>/dev/null
    status=$?
    wineserver -k
    exit $status' _ "$bin" "${1:-20}"
