#!/usr/bin/env bash
# The browser test: serves build-web/site/ on 127.0.0.1 and plays it in Debian's Chromium,
# headless, through puppeteer-core from the npm registry (tests/web/). Screenshots land in
# build-web/shots/.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${TUTU_WEB_DIR:-$PWD/build-web}
bash scripts/web/toolchain.sh --browser
modules=$out/browser
mkdir -p "$modules"
if ! cmp -s tests/web/package.json "$modules/package.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json "$modules/package.json"
  # Nothing to download besides the package: puppeteer-core brings no browser of its own.
  (cd "$modules" && npm install --no-audit --no-fund --loglevel=error)
fi
NODE_PATH=$modules/node_modules TUTU_WEB_SITE=$out/site TUTU_WEB_SHOTS=$out/shots \
  node --test tests/web/browser_test.js
