#!/usr/bin/env bash
# Time from pressing Display Configuration Page to the configuration page
# shown, over the emulated printer: the requests alone, the whole command,
# and the About box for scale, under Wine. Run by hand:
#   bench/config_page.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}"
build_windows --target config_page_probe
setup_wine
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine wineboot >/dev/null 2>&1
    wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 &
    sleep 1
    wine build/mingw/bin/config_page_probe.exe "$1"
    status=$?
    wineserver -k
    exit $status' _ "${1:-20}"
