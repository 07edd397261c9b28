#!/usr/bin/env bash
# Screenshots of every dialog template with its texts, in English, German,
# Russian and Japanese (or the languages named), under Xvfb: out/preview/.
#   scripts/preview_templates.sh [en_US de_DE ru_RU ja_JP ...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}" imagemagick fonts-wqy-microhei
build_windows --target template_preview
setup_wine
locales=("$@")
[ ${#locales[@]} -gt 0 ] || locales=(en_US de_DE ru_RU ja_JP)
for locale in "${locales[@]}"; do
    dir="out/preview/$locale"
    rm -rf "$dir" && mkdir -p "$dir"
    LC_ALL="$locale.UTF-8" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 &
        sleep 2
        wine build/mingw/bin/template_preview.exe "$1" 2>/dev/null
        status=$?
        wineserver -k
        exit $status' _ "$dir"
    for bmp in "$dir"/*.bmp; do
        convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
    done
    log "$dir"
done
