#!/usr/bin/env bash
# Builds telvane-emulated.exe (the program with the emulated Orvane 44C) and
# starts it in a Wine desktop. Without a display it runs on Xvfb and saves a
# screenshot under out/.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TELVANE_ROOT"

ensure_packages "${BUILD_PACKAGES[@]}" imagemagick xdotool fonts-wqy-microhei
build_windows --target telvane-emulated
setup_wine
program="$TELVANE_ROOT/build/mingw/bin/telvane-emulated.exe"

if [ -n "${DISPLAY:-}" ]; then
    log "starting Telvane in a Wine desktop"
    exec wine explorer /desktop=Telvane,1024x768 "$program"
fi

log "no display: running on Xvfb"
mkdir -p out
# Like a user: double-click the icon at the right end of the task bar, then
# press Status on the panel.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wine explorer /desktop=Telvane,1024x768 "$1" >/dev/null 2>&1 &
    for _ in $(seq 1 50); do
        pgrep telvane-emulate >/dev/null && break
        sleep 0.2
    done
    sleep 3
    xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
    sleep 2
    xdotool mousemove 237 196 click 1
    sleep 2.5
    import -window root out/telvane.png
    wineserver -k' _ "$program"
log "screenshot of the opened panel saved as out/telvane.png"
