#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: unit, scene, rendering (offscreen)
# and backend tests (against a Parse server started on 127.0.0.1 for the run).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
tools/setup.sh --tests
tools/build.sh

peer_started=0
if [ -x tools/parse-peer/start.sh ]; then
  # Sets BRAKMOR_PARSE_* for the backend tests.
  if env_file=$(tools/parse-peer/start.sh); then
    set -a
    # shellcheck disable=SC1090
    source "$env_file"
    set +a
    peer_started=1
  elif [ "${CI:-}" = true ]; then
    echo "the Parse test server did not start" >&2
    exit 1
  else
    echo "the Parse test server did not start; backend tests that need it will be skipped" >&2
  fi
fi
stop_peer() { [ "$peer_started" = 1 ] && "$repo/tools/parse-peer/stop.sh" || true; }
trap stop_peer EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "${BRAKMOR_BUILD:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
