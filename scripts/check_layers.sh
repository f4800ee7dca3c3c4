#!/usr/bin/env bash
# Fails on an include that reaches up or across a layer: the engine knows nothing above it,
# the protocol only the engine, the game and the host side only the protocol and the engine
# (never each other), and the program may use them all. Each line names the file and the
# include.
set -euo pipefail
cd "$(dirname "$0")/.."

# layer: the top folders its files may include from.
declare -A allowed=(
  [stage]="stage"
  [protocol]="protocol stage"
  [game]="game protocol stage"
  [host]="host protocol stage"
  [app]="app game host protocol stage"
)
layers="${!allowed[*]}"

status=0
for layer in $layers; do
  while IFS=: read -r file line include; do
    top=${include#*\"}
    top=${top%%/*}
    # Only our own top folders are layers; anything else is a library's header.
    [[ " $layers " == *" $top "* ]] || continue
    if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
      echo "$file:$line: $layer may not include $top: $include"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s+"[^"]+/' "$layer" || true)
done
if [ "$status" = 0 ]; then echo "layers: every include stays in its layer"; fi
exit "$status"
