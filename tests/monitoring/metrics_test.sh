#!/usr/bin/env bash
# The metrics of telvane-cli-emulated.exe as Prometheus' own tools read them,
# under Wine: every named printer state passes `promtool check metrics`, the
# text is the same in every language, hostile serials stay one label value in
# every code page, --output replaces the file whole or keeps the old one, and
# node_exporter's text-file collector serves the file without a scrape error.
# The example alert rules fire as they should under `promtool test rules`.
#   tests/monitoring/metrics_test.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin="$1"
source_dir="$2"
cli="$bin/telvane-cli-emulated.exe"
work="$(mktemp -d)"
exporter_pid=""
cleanup() {
    [ -n "$exporter_pid" ] && kill "$exporter_pid" 2>/dev/null && wait "$exporter_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the program; its output in $work/out, its errors in $work/err, its
# exit code in $code.
run() {
    wine "$cli" "$@" >"$work/out" 2>"$work/err"
    code=$?
}

# promtool's lint says nothing for a text it finds right.
lint() {
    local said
    said="$(promtool check metrics <"$1" 2>&1)" || { fail "promtool refused $2: $said"; return; }
    [ -z "$said" ] || fail "promtool had remarks on $2: $said"
}

# The value of the sample $1 (a name without labels) in file $2.
value_of() {
    awk -v name="$1" '$1 == name { print $2; exit }' "$2"
}

echo "-- every named state"
states="$(wine "$cli" --help | sed -n '/^Named printer states/,$p' | tail -n +2 | cut -d: -f1)"
[ "$(echo "$states" | wc -l)" -ge 12 ] || fail "the state list is short: $states"
for state in $states; do
    run "/printer:$state" metrics -t 3
    case "$state" in
        unplugged) want=3 up=0 ;;
        silent | hung) want=4 up=0 ;;
        *) want=0 up=1 ;;
    esac
    [ "$code" = "$want" ] || fail "$state: exit code $code, not $want ($(cat "$work/err"))"
    lint "$work/out" "$state"
    [ "$(grep -v '^#' "$work/out" | head -n 1)" = "telvane_printer_up $up" ] ||
        fail "$state: the first sample is not telvane_printer_up $up"
    if [ "$up" = 0 ] && [ "$(grep -vc '^#' "$work/out")" != 1 ]; then
        fail "$state: a printer that is down has more than telvane_printer_up"
    fi
    cp "$work/out" "$work/$state.prom"
done
grep -qx 'telvane_status_severity 0' "$work/healthy.prom" || fail "healthy is not severity 0"
grep -qx 'telvane_status_severity 2' "$work/jammed.prom" || fail "jammed is not severity 2"
grep -qx 'telvane_toner_level_ratio{colour="black"} 0.09' "$work/default.prom" ||
    fail "default: the black toner is not at 0.09"
grep -q $'\r' "$work/default.prom" && fail "standard output has CR LF line ends"

echo "-- the same text in every language"
for locale in de_DE ru_RU ja_JP zh_CN; do
    LC_ALL="$locale.UTF-8" wine "$cli" /printer:default metrics >"$work/$locale.prom" 2>&1
    cmp -s "$work/default.prom" "$work/$locale.prom" || fail "metrics differ under $locale"
done

echo "-- hostile serials in every code page"
# Quotes and backslashes after lead bytes, a lead byte at the end, control
# bytes and DEL.
for locale in ja_JP zh_CN ko_KR zh_TW en_US; do
    for serial in 414281224344 4142815C4344 41424381 22815C5C225C01091B7F811F5A; do
        LC_ALL="$locale.UTF-8" wine "$cli" "/serial:$serial" metrics >"$work/out" 2>"$work/err"
        code=$?
        [ "$code" = 0 ] || fail "$locale $serial: exit code $code ($(cat "$work/err"))"
        lint "$work/out" "$locale $serial"
        [ "$(grep -c '^telvane_printer_info{serial=' "$work/out")" = 1 ] ||
            fail "$locale $serial: not one info line"
    done
done

echo "-- the file, written whole"
folder="$work/textfile"
mkdir -p "$folder"
file="$folder/telvane.prom"
wfile="$(winepath -w "$file" 2>/dev/null)"
run /printer:default metrics --output "$wfile"
[ "$code" = 0 ] && [ ! -s "$work/out" ] || fail "--output: exit code $code, output '$(cat "$work/out")'"
cmp -s "$file" "$work/default.prom" || fail "the file is not what standard output shows"
run /printer:unplugged metrics --output "$wfile"
[ "$code" = 3 ] || fail "unplugged into the file: exit code $code"
[ "$(cat "$file")" = "$(cat "$work/unplugged.prom")" ] || fail "the file does not say the printer is down"
cp "$work/default.prom" "$file"
chmod a-w "$file"
run /printer:unplugged metrics --output "$wfile"
[ "$code" = 5 ] || fail "a file that cannot be written: exit code $code"
grep -q "could not be written" "$work/err" || fail "no word of the failed write: $(cat "$work/err")"
cmp -s "$file" "$work/default.prom" || fail "the old file was not kept whole"
chmod u+w "$file"
run /printer:default metrics --output "$(winepath -w "$work/no such folder")\\telvane.prom"
[ "$code" = 5 ] || fail "a file in a missing folder: exit code $code"
[ "$(ls "$folder")" = "telvane.prom" ] || fail "left behind in the folder: $(ls "$folder")"

echo "-- node_exporter serves the file"
port=""
for candidate in $(shuf -i 20000-39999 -n 20); do
    prometheus-node-exporter --web.listen-address="127.0.0.1:$candidate" \
        --collector.disable-defaults --collector.textfile \
        --collector.textfile.directory="$folder" >"$work/exporter.log" 2>&1 &
    exporter_pid=$!
    for _ in $(seq 1 50); do
        curl -sf "http://127.0.0.1:$candidate/metrics" >/dev/null 2>&1 && port=$candidate && break
        kill -0 "$exporter_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$port" ] && break
    kill "$exporter_pid" 2>/dev/null
    wait "$exporter_pid" 2>/dev/null
    exporter_pid=""
done
if [ -z "$port" ]; then
    fail "node_exporter did not start: $(tail -n 5 "$work/exporter.log")"
else
    scrape() { curl -sf "http://127.0.0.1:$port/metrics" >"$work/scrape"; }
    for state in default unplugged; do
        wine "$cli" "/printer:$state" metrics --output "$wfile" >/dev/null 2>&1
        scrape || fail "no scrape"
        [ "$(value_of node_textfile_scrape_error "$work/scrape")" = 0 ] ||
            fail "$state: node_textfile_scrape_error is not 0: $(grep textfile "$work/scrape")"
    done
    [ "$(value_of telvane_printer_up "$work/scrape")" = 0 ] || fail "unplugged: up is not 0"
    wine "$cli" /printer:jammed metrics --output "$wfile" >/dev/null 2>&1
    scrape
    [ "$(value_of telvane_printer_up "$work/scrape")" = 1 ] || fail "jammed: up is not 1"
    grep -qF 'telvane_status_code{code="200200",severity="critical"} 1' "$work/scrape" ||
        fail "jammed: no critical code in the scrape"
    grep -qF 'telvane_pages_printed_total{kind="colour"} 8412' "$work/scrape" ||
        fail "the page counter is not in the scrape"
    grep -qF 'telvane_printer_info{boot="B1.02",engine="E1.07",firmware="V2.10.3",serial="OR44C7F3A01284"} 1' \
        "$work/scrape" || fail "the info labels are not in the scrape"
fi

echo "-- the example alert rules"
promtool check rules "$source_dir/monitoring/telvane.rules.yml" >"$work/rules.log" 2>&1 ||
    fail "promtool refused the rules: $(cat "$work/rules.log")"
(cd "$source_dir/tests/monitoring" && promtool test rules telvane_rules_test.yml) \
    >"$work/rules.log" 2>&1 || fail "the rules do not fire as they should: $(cat "$work/rules.log")"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all metrics checks passed"
