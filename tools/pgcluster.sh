#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests and the benchmarks: its own
# temporary folder, loopback only, a free port, password logins (scram).
#   tools/pgcluster.sh start STATE [server options...]
#   tools/pgcluster.sh stop STATE
# start writes STATE, lines of key=value that the tests read: host, port,
# superuser, password, data, pgctl, runas (the account the server runs as),
# folder; or skip=<reason> when PostgreSQL is not installed, and exits 0 so
# that the tests say why they skip. initdb and pg_ctl refuse to run as root:
# as root they run as the postgres account.
set -uo pipefail
cmd=${1:-}
state=${2:-}
[ -n "$cmd" ] && [ -n "$state" ] || { echo "usage: $0 start|stop STATE [server options]" >&2; exit 2; }
shift 2

as_server() {
    if [ -n "$runas" ]; then runuser -u "$runas" -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
    [ -f "$state" ] && "$0" stop "$state"
    mkdir -p "$(dirname "$state")"
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "skip=PostgreSQL is not installed (no initdb under /usr/lib/postgresql; apt-get install postgresql)" >"$state"
        echo "pgcluster: PostgreSQL not installed, the server tests will skip"
        exit 0
    fi
    runas=
    if [ "$(id -u)" -eq 0 ]; then
        runas=postgres
        id "$runas" >/dev/null 2>&1 || {
            echo "skip=no postgres account to run the server as (initdb refuses root)" >"$state"; exit 0; }
    fi
    folder=$(mktemp -d /tmp/kvx2pg.XXXXXX)
    chmod 755 "$folder"
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    printf '%s\n' "$password" >"$folder/pwfile"
    [ -n "$runas" ] && chown -R "$runas" "$folder"
    if ! as_server "$bin/initdb" -D "$folder/data" -U kvx2test --pwfile="$folder/pwfile" --auth-local=trust \
            --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync >"$folder/initdb.log" 2>&1; then
        echo "pgcluster: initdb failed:" >&2; cat "$folder/initdb.log" >&2
        rm -rf "$folder"; exit 1
    fi
    rm -f "$folder/pwfile"
    for _ in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 30000))
        if as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 start \
                -o "-p $port -k $folder -c listen_addresses=127.0.0.1 $*" >/dev/null 2>&1; then
            {
                echo "host=127.0.0.1"
                echo "port=$port"
                echo "superuser=kvx2test"
                echo "password=$password"
                echo "folder=$folder"
                echo "data=$folder/data"
                echo "pgctl=$bin/pg_ctl"
                echo "runas=$runas"
                echo "options=-p $port -k $folder -c listen_addresses=127.0.0.1 $*"
            } >"$state"
            echo "pgcluster: PostgreSQL on 127.0.0.1:$port ($folder)"
            exit 0
        fi
        grep -q "could not bind\|already in use" "$folder/server.log" 2>/dev/null || break
    done
    echo "pgcluster: the server did not start:" >&2; cat "$folder/server.log" >&2
    rm -rf "$folder"; exit 1
    ;;
stop)
    [ -f "$state" ] || exit 0
    folder=$(sed -n 's/^folder=//p' "$state")
    pgctl=$(sed -n 's/^pgctl=//p' "$state")
    runas=$(sed -n 's/^runas=//p' "$state")
    if [ -n "$folder" ] && [ -d "$folder/data" ]; then
        as_server "$pgctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1
        rm -rf "$folder"
    fi
    rm -f "$state"
    ;;
*)
    echo "usage: $0 start|stop STATE [server options]" >&2; exit 2
    ;;
esac
