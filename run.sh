#!/usr/bin/env bash
# Builds telvane-emulated.exe (the program with the emulated Orvane 44C) and
# starts it in a Wine desktop. ./run.sh NAME starts the emulated printer in a
# named state (default, healthy, toner-low, toner-out, jammed, cover-open,
# service-call, variant2, unplugged, silent, hung, stubborn). ./run.sh
# --virtual-printer [NAME] starts the real telvane.exe against the virtual
# printer driver (in that state), installed for the run and removed after it. Without a display it
# runs on Xvfb and saves a screenshot under out/.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TELVANE_ROOT"

bin="$TELVANE_ROOT/build/mingw/bin"
driver=""
if [ "${1:-}" = "--virtual-printer" ]; then
    driver="$bin/telvane-virtual-printer.exe"
    shift
fi
state="${1:-}"
choice="${driver:+virtual printer}${driver:+${state:+, }}$state"
arguments=()
picture="out/telvane${driver:+-virtual}${state:+-$state}.png"
targets=(telvane-emulated)
program="$bin/telvane-emulated.exe"
if [ -n "$driver" ]; then
    targets=(telvane telvane-virtual-printer)
    program="$bin/telvane.exe"
elif [ -n "$state" ]; then
    arguments=("/printer:$state")
fi

ensure_packages "${BUILD_PACKAGES[@]}" imagemagick xdotool fonts-wqy-microhei
build_windows --target "${targets[@]}"
setup_wine

# The driver stays only for this run: the tests expect a prefix without it.
install_driver() {
    [ -n "$driver" ] || return 0
    log "installing the virtual printer"
    wine "$driver" install
    [ -z "$state" ] || wine "$driver" state "$state"
}
remove_driver() {
    [ -z "$driver" ] || wine "$driver" remove >/dev/null 2>&1 || true
}

if [ -n "${DISPLAY:-}" ]; then
    log "starting Telvane in a Wine desktop${choice:+ ($choice)}"
    install_driver
    status=0
    wine explorer /desktop=Telvane,1024x768 "$program" "${arguments[@]}" || status=$?
    remove_driver
    exit $status
fi

log "no display: running on Xvfb${choice:+ ($choice)}"
mkdir -p out
# Like a user: double-click the icon at the right end of the task bar, then
# press Status on the panel.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    program="$1"; picture="$2"; driver="$3"; state="$4"; shift 4
    if [ -n "$driver" ]; then
        wine "$driver" install
        [ -z "$state" ] || wine "$driver" state "$state"
    fi
    wine explorer /desktop=Telvane,1024x768 "$program" "$@" >/dev/null 2>&1 &
    for _ in $(seq 1 50); do
        pgrep "^$(basename "$program" | cut -c1-15)" >/dev/null && break
        sleep 0.2
    done
    sleep 3
    xdotool mousemove 1014 758 click --repeat 2 --delay 80 1
    sleep 2
    xdotool mousemove 237 196 click 1
    sleep 1.4  # the first tick shows the first code of the list
    import -window root "$picture"
    if [ -n "$driver" ]; then wine "$driver" remove >/dev/null 2>&1 || true; fi
    wineserver -k' _ "$program" "$picture" "$driver" "$state" "${arguments[@]}"
log "screenshot of the opened panel saved as $picture"
