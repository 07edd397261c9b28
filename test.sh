#!/usr/bin/env bash
# Builds everything and runs every test: the Windows-free logic natively under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzz run, and the
# Win32 tests through ctest under Wine on an Xvfb display.
# FUZZ_SECONDS sets the time of each fuzz target (default 15).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$TELVANE_ROOT"

ensure_packages "${BUILD_PACKAGES[@]}"

log "native build"
cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)"

log "native tests (sanitizers)"
ctest --preset native -j"$(nproc)"

log "fuzz run"
fuzz_seconds="${FUZZ_SECONDS:-15}"
mkdir -p build/fuzz/artifacts
for target in build/native/*_fuzz; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
        cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    fi
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
        -artifact_prefix=build/fuzz/artifacts/ "$corpus" 2>build/fuzz/"$name".log ||
        { tail -n 40 build/fuzz/"$name".log; echo "fuzz target $name failed" >&2; exit 1; }
    echo "$name: $(grep -c . <(ls "$corpus")) inputs, no fault in ${fuzz_seconds}s"
done

log "Windows build"
build_windows

log "Win32 tests under Wine"
setup_wine
# The desktop is kept open for the whole run: otherwise every test program
# starts Wine's desktop process anew, which costs a second each.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine wineboot >/dev/null 2>&1
    wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 &
    for _ in $(seq 1 50); do
        pgrep -f "explorer.exe /desktop" >/dev/null && break
        sleep 0.1
    done
    # A run that was killed may have left the virtual printer installed; the
    # tests install it themselves after checking a machine without a printer.
    wine build/mingw/bin/telvane-virtual-printer.exe remove >/dev/null 2>&1 || true
    ctest --preset mingw
    status=$?
    wineserver -k
    exit $status'
