#!/usr/bin/env bash
# The command line's monitoring commands, telvane-cli-emulated.exe check and
# metrics, against a minimal console program that loads one string, started
# in turn (check, metrics, minimal, check, ...) under one running Wine: each
# run's wall time and the peak memory of its process, their medians and the
# medians of the ratios run by run. Run by hand:
#   bench/cli.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}" time
build_windows --target telvane-cli-emulated minimal_console
setup_wine
runs="${1:-20}"
bin="build/mingw/bin"
samples="$(mktemp)"
trap 'rm -f "$samples" "$samples.one"' EXIT

# One run: "milliseconds peak-KiB".
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$samples.one" wine "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    # A command that exits with a code of its own gets a line about it first.
    echo "$(((end - start) / 1000000)) $(tail -n 1 "$samples.one")"
}

# Console programs need no display. A server of its own for the run, kept up
# between the starts, as a desktop keeps it.
wineserver -k 2>/dev/null || true
wineserver -p
wine wineboot >/dev/null 2>&1
measure "$bin/telvane-cli-emulated.exe" check >/dev/null  # first starts load what later find ready
measure "$bin/telvane-cli-emulated.exe" metrics >/dev/null
measure "$bin/minimal_console.exe" >/dev/null
for _ in $(seq 1 "$runs"); do
    echo "$(measure "$bin/telvane-cli-emulated.exe" check)" \
        "$(measure "$bin/telvane-cli-emulated.exe" metrics)" \
        "$(measure "$bin/minimal_console.exe")"
done >"$samples"
wineserver -k

awk -v runs="$runs" '
    function median(values, n,    i, j, t) {
        for (i = 2; i <= n; ++i) {
            t = values[i]
            for (j = i - 1; j >= 1 && values[j] > t; --j) values[j + 1] = values[j]
            values[j + 1] = t
        }
        return values[int((n + 1) / 2)]
    }
    { aTime[NR] = $1; aPeak[NR] = $2 / 1024; mTime[NR] = $3; mPeak[NR] = $4 / 1024
      bTime[NR] = $5; bPeak[NR] = $6 / 1024
      timeRatio[NR] = $1 / $5; peakRatio[NR] = $2 / $6
      metricsTime[NR] = $3 / $1; metricsPeak[NR] = $4 / $2 }
    END {
        printf "%d runs of each, medians\n", NR
        printf "  telvane-cli-emulated.exe check    %6.0f ms  %6.1f MiB peak\n", median(aTime, NR), median(aPeak, NR)
        printf "  telvane-cli-emulated.exe metrics  %6.0f ms  %6.1f MiB peak\n", median(mTime, NR), median(mPeak, NR)
        printf "  minimal_console.exe               %6.0f ms  %6.1f MiB peak\n", median(bTime, NR), median(bPeak, NR)
        printf "  check against minimal: wall time %.2f (goal at most 1.5), peak memory %.2f (goal at most 1.3)\n",
            median(timeRatio, NR), median(peakRatio, NR)
        printf "  metrics against check: wall time %.2f, peak memory %.2f (goal: no more, about 1)\n",
            median(metricsTime, NR), median(metricsPeak, NR)
    }' "$samples"
