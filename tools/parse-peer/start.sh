#!/usr/bin/env bash
# Starts the backend tests' peer on loopback: PostgreSQL with PostGIS on 127.0.0.1:55432 and
# parse-server on 127.0.0.1:51337, each in a folder of this run. Idempotent: when the peer
# of an earlier call still answers, it is reused.
#
# Writes the environment the tests read (BRAKMOR_PARSE_URL, BRAKMOR_PARSE_APP_ID,
# BRAKMOR_PARSE_REST_KEY) to a file and prints only that file's path, so use it as
#   set -a; source "$(tools/parse-peer/start.sh)"; set +a
# and tools/parse-peer/stop.sh at the end. Progress goes to stderr.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DIR="${BRAKMOR_PARSE_PEER_DIR:-/tmp/brakmor-parse-peer}"
PG_PORT=55432
PARSE_PORT=51337
PG_BIN=/usr/lib/postgresql/15/bin
APP_ID="brakmor-test-app"
URL="http://127.0.0.1:${PARSE_PORT}/parse/"

say() { echo "parse-peer: $*" >&2; }

print_env() {
    echo "export BRAKMOR_PARSE_URL='${URL}'"
    echo "export BRAKMOR_PARSE_APP_ID='${APP_ID}'"
    echo "export BRAKMOR_PARSE_REST_KEY='$(cat "$DIR/rest-key")'"
}

healthy() { curl -fsS --max-time 2 "http://127.0.0.1:${PARSE_PORT}/parse/health" 2>/dev/null | grep -q '"ok"'; }

port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

if [[ -f "$DIR/server.pid" ]] && kill -0 "$(cat "$DIR/server.pid")" 2>/dev/null && healthy; then
    say "already running"
    echo "$DIR/env"
    exit 0
fi

# Leftovers of a run that was not stopped (a crashed test job) go first.
if [[ -d "$DIR" ]]; then
    say "cleaning up an earlier run"
    "$HERE/stop.sh" 2>/dev/null || true
fi

# Packages.
need_apt=()
[[ -x "$PG_BIN/initdb" ]] || need_apt+=(postgresql)
dpkg -s postgresql-15-postgis-3 >/dev/null 2>&1 || need_apt+=(postgresql-15-postgis-3)
command -v curl >/dev/null || need_apt+=(curl)
command -v node >/dev/null || need_apt+=(nodejs npm)
if ((${#need_apt[@]})); then
    say "installing ${need_apt[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update >&2
    apt-get -o DPkg::Lock::Timeout=900 install -y "${need_apt[@]}" >&2
fi
node -e 'const [a,b]=process.versions.node.split(".").map(Number);
  process.exit((a==20&&b>=19)||(a==22&&b>=13)||(a==24&&b>=11)?0:1)' || {
    say "parse-server 9.10.0 needs Node 20.19+, 22.13+ or 24.11+; found $(node --version)"
    exit 1
}
if [[ ! -f "$HERE/node_modules/parse-server/package.json" ]] ||
    ! grep -q '"version": "9.10.0"' "$HERE/node_modules/parse-server/package.json"; then
    say "installing parse-server from the lock file"
    (cd "$HERE" && npm ci --ignore-scripts --no-audit --no-fund >&2)
fi

for port in $PG_PORT $PARSE_PORT; do
    if port_taken "$port"; then
        say "port $port is taken by another process; run stop.sh or free it"
        exit 1
    fi
done

# A fresh folder for this run, searchable by the postgres user.
rm -rf "$DIR"
mkdir -p "$DIR/pg" "$DIR/sock" "$DIR/server"
chmod 755 "$DIR"
chown postgres:postgres "$DIR/pg" "$DIR/sock"
touch "$DIR/postgres.log" && chown postgres:postgres "$DIR/postgres.log"
as_pg() { runuser -u postgres -- "$@"; }

say "starting PostgreSQL"
as_pg "$PG_BIN/initdb" -D "$DIR/pg" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
as_pg "$PG_BIN/pg_ctl" -D "$DIR/pg" -l "$DIR/postgres.log" -w -t 30 \
    -o "-p $PG_PORT -k $DIR/sock -c listen_addresses=127.0.0.1" start >/dev/null
PG_PASSWORD="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
as_pg psql -q -h "$DIR/sock" -p $PG_PORT -U postgres -v ON_ERROR_STOP=1 <<SQL >/dev/null
CREATE ROLE parse LOGIN PASSWORD '${PG_PASSWORD}';
CREATE DATABASE parse OWNER parse;
\c parse
CREATE EXTENSION postgis;
SQL

# Keys of this run only. The master key stays in the config file, never in the environment.
umask 077
head -c 30 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' >"$DIR/rest-key"
MASTER_KEY="$(head -c 30 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
# For tests that add their own classes (schemas need the master key); a file of this run's
# folder, readable by its owner only, never the environment.
printf '%s' "$MASTER_KEY" >"$DIR/master-key"
cat >"$DIR/config.json" <<JSON
{
  "appId": "${APP_ID}",
  "masterKey": "${MASTER_KEY}",
  "restAPIKey": "$(cat "$DIR/rest-key")",
  "databaseURI": "postgres://parse:${PG_PASSWORD}@127.0.0.1:${PG_PORT}/parse",
  "port": ${PARSE_PORT},
  "host": "127.0.0.1",
  "mountPath": "/parse",
  "serverURL": "${URL%/}",
  "masterKeyIps": ["127.0.0.1", "::1"],
  "allowClientClassCreation": false,
  "logLevel": "warn",
  "logsFolder": "${DIR}/server/logs"
}
JSON
umask 022

say "starting parse-server"
(cd "$DIR/server" && exec node "$HERE/node_modules/parse-server/bin/parse-server" "$DIR/config.json" \
    >"$DIR/server.log" 2>&1) &
echo $! >"$DIR/server.pid"
for _ in $(seq 1 150); do
    healthy && break
    kill -0 "$(cat "$DIR/server.pid")" 2>/dev/null || { say "parse-server exited; see $DIR/server.log"; exit 1; }
    sleep 0.2
done
healthy || { say "parse-server did not answer /health"; exit 1; }

# The game's classes exist up front, as on the deployed server; clients cannot add classes.
# So does the tests' own Probe: tests running side by side that each created it raced the
# server's schema cache, and a write could then meet "non-existent class".
for class in Device Log Highscore Probe; do
    curl -fsS -o /dev/null -X POST "${URL}schemas/${class}" \
        -H "X-Parse-Application-Id: ${APP_ID}" -H "X-Parse-Master-Key: ${MASTER_KEY}" \
        -H "Content-Type: application/json" -d "{\"className\":\"${class}\"}"
done
print_env >"$DIR/env"
say "ready at ${URL}"
echo "$DIR/env"
