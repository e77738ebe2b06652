#!/usr/bin/env bash
# Installs what is needed, builds and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
exec build/app/brakmor "$@"
