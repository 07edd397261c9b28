#!/usr/bin/env bash
# Builds telvane-emulated.exe (the program with the emulated Orvane 44C) and
# starts it in a Wine desktop. ./run.sh NAME starts the emulated printer in a
# named state (healthy, toner-low, toner-out, jammed, cover-open,
# service-call, variant2, unplugged, silent, stubborn). Without a display it
# runs on Xvfb and saves a screenshot under out/.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TELVANE_ROOT"

state="${1:-}"
arguments=()
picture="out/telvane.png"
if [ -n "$state" ]; then
    arguments=("/printer:$state")
    picture="out/telvane-$state.png"
fi

ensure_packages "${BUILD_PACKAGES[@]}" imagemagick xdotool fonts-wqy-microhei
build_windows --target telvane-emulated
setup_wine
program="$TELVANE_ROOT/build/mingw/bin/telvane-emulated.exe"

if [ -n "${DISPLAY:-}" ]; then
    log "starting Telvane in a Wine desktop${state:+ (printer: $state)}"
    exec wine explorer /desktop=Telvane,1024x768 "$program" "${arguments[@]}"
fi

log "no display: running on Xvfb${state:+ (printer: $state)}"
mkdir -p out
# Like a user: double-click the icon at the right end of the task bar, then
# press Status on the panel.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    program="$1"; picture="$2"; shift 2
    wine explorer /desktop=Telvane,1024x768 "$program" "$@" >/dev/null 2>&1 &
    for _ in $(seq 1 50); do
        pgrep telvane-emulate >/dev/null && break
        sleep 0.2
    done
    sleep 3
    xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
    sleep 2
    xdotool mousemove 237 196 click 1
    sleep 1.4  # the first tick shows the first code of the list
    import -window root "$picture"
    wineserver -k' _ "$program" "$picture" "${arguments[@]}"
log "screenshot of the opened panel saved as $picture"
