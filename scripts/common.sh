# Shared set-up of run.sh and test.sh: Debian packages and the Wine prefix.
# Sourced, not run.

TELVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

BUILD_PACKAGES=(cmake make g++-mingw-w64-i686 wine wine32:i386 xvfb xauth googletest
                libbenchmark-dev clang libclang-rt-14-dev locales procps
                prometheus prometheus-node-exporter curl)

log() { printf '== %s\n' "$*"; }

# Installs whichever of the named packages are missing (root, Debian 12).
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages (${missing[*]}); run as root to install them" >&2
        exit 1
    fi
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# A Wine prefix of the project's own, with a virtual desktop so that hiding
# and destroying windows costs nothing, and a "Telvane" desktop with a task
# bar (notification area) for run.sh.
WINE_PREFIX_VERSION=2
setup_wine() {
    export WINEPREFIX="$TELVANE_ROOT/build/wineprefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d"
    if [ "$(cat "$WINEPREFIX/.telvane-ready" 2>/dev/null)" = "$WINE_PREFIX_VERSION" ]; then
        return 0
    fi
    log "creating the Wine prefix"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops\Telvane' /v EnableShell /t REG_DWORD /d 1 /f \
        >/dev/null 2>&1
    wineserver -w
    echo "$WINE_PREFIX_VERSION" >"$WINEPREFIX/.telvane-ready"
}

build_windows() {
    cmake --preset mingw >/dev/null
    cmake --build --preset mingw -j"$(nproc)" "$@"
}

# Runs build/mingw/bin/PROGRAM.exe FOLDER in a Wine desktop on Xvfb once per
# locale (default en_US de_DE ru_RU ja_JP) and turns the BMP pictures it
# saves into PNG files under out/NAME/<locale>/.
take_pictures() {
    local program="$1" name="$2" locale dir bmp
    shift 2
    local locales=("$@")
    [ ${#locales[@]} -gt 0 ] || locales=(en_US de_DE ru_RU ja_JP)
    for locale in "${locales[@]}"; do
        dir="out/$name/$locale"
        rm -rf "$dir" && mkdir -p "$dir"
        LC_ALL="$locale.UTF-8" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
            wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 &
            sleep 2
            wine "build/mingw/bin/$1.exe" "$2" 2>/dev/null
            status=$?
            wineserver -k
            exit $status' _ "$program" "$dir"
        for bmp in "$dir"/*.bmp; do
            convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
        done
        log "$dir"
    done
}
