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
take_pictures template_preview preview "$@"
