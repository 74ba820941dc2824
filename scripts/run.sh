#!/usr/bin/env bash
# Builds the program and starts it in the terminal on the bundled examples.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target veltrix
cd "$root/examples"
exec "$root/build/release/tools/veltrix" "$@"
