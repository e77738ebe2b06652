#!/usr/bin/env bash
# Stops what start.sh started and removes its folder.
set -uo pipefail

DIR="${BRAKMOR_PARSE_PEER_DIR:-/tmp/brakmor-parse-peer}"
PG_BIN=/usr/lib/postgresql/15/bin

if [[ -f "$DIR/server.pid" ]]; then
    pid="$(cat "$DIR/server.pid")"
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid"
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
    fi
fi
if [[ -f "$DIR/pg/postmaster.pid" ]]; then
    runuser -u postgres -- "$PG_BIN/pg_ctl" -D "$DIR/pg" -m fast -w -t 30 stop >/dev/null 2>&1 || true
fi
rm -rf "$DIR"
echo "parse-peer: stopped" >&2
