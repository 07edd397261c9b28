#!/usr/bin/env bash
# Pictures of the program's real windows over the emulated printer, in
# English, German, Russian and Japanese (or the languages named), under
# Xvfb: out/tour/<locale>/. The panel with each tab, and the configuration
# page with each of its tabs.
#   scripts/window_tour.sh [en_US de_DE ru_RU ja_JP ...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$TELVANE_ROOT"
ensure_packages "${BUILD_PACKAGES[@]}" imagemagick fonts-wqy-microhei
build_windows --target window_tour
setup_wine
take_pictures window_tour tour "$@"
