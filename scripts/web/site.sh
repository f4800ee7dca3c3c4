#!/usr/bin/env bash
# Puts the site together: the page's own files (app/web/site/) and the linked program.
# Usage: site.sh LINK-DIR ASSET-DIR SITE-DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
linked=$1
assets=$2
site=$3
rm -rf "$site.new"
mkdir -p "$site.new"
cp -a app/web/site/. "$site.new/"
# The game's own icon, at the sizes the web app manifest names.
cp "$assets/icon.png" "$site.new/icon-256.png"
cp "$assets/2x/icon.png" "$site.new/icon-512.png"
cp "$linked"/tutu.js "$linked"/tutu.wasm "$site.new/"
bash scripts/web/pack_assets.sh "$assets" "$linked/packs" "$site.new"
# The service worker caches every file under a name made from their contents: a new build is
# a new cache, and the old one goes once the new worker takes over.
files=$(cd "$site.new" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site.new" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./",'; for f in $files; do printf '"%s",' "$f"; done)
sed -i "s|@VERSION@|$version|; s|\[@FILES@\]|[${list%,}]|" "$site.new/sw.js"
rm -rf "$site"
mv "$site.new" "$site"
