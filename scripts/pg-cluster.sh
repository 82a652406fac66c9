#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, sourced by test.sh and bench.sh:
# initdb into a temporary directory, run by an unprivileged user (the CI runs as
# root, which the server refuses), listening on a Unix socket in that directory
# only.  pg_cluster_start exports VELARIN_TEST_PG (a libpq connection string)
# and VELARIN_TEST_PG_CTL (the pg_ctl command of the cluster, to which a test
# adds "stop", "start" or "restart" to take the server away under a program);
# pg_cluster_stop stops the server and removes the directory.

# The folder of PostgreSQL's programs; nothing when it is not installed.
pg_cluster_bin() {
  local initdb
  initdb="$(command -v initdb || true)"
  if [[ -z "$initdb" ]]; then
    initdb="$( (ls -d /usr/lib/postgresql/*/bin/initdb 2>/dev/null || true) | sort -V | tail -1)"
  fi
  if [[ -n "$initdb" ]]; then dirname "$initdb"; fi
  return 0
}

pg_cluster_start() {
  local bin
  bin="$(pg_cluster_bin)"
  if [[ -z "$bin" ]]; then
    echo "test: PostgreSQL absent, les essais du serveur de bases sont sautés" >&2
    return 0
  fi
  PG_CLUSTER_DIR="$(mktemp -d /tmp/velarin-pg.XXXXXX)"
  PG_CLUSTER_AS=()
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$PG_CLUSTER_DIR"
    PG_CLUSTER_AS=(runuser -u postgres --)
  fi
  PG_CLUSTER_BIN="$bin"
  "${PG_CLUSTER_AS[@]}" "$bin/initdb" -D "$PG_CLUSTER_DIR/data" -A trust -U velarin -E UTF8 \
      --locale=C.UTF-8 >/dev/null
  # One role asks for its password, for the tests of the password prompt; the
  # others are trusted.
  "${PG_CLUSTER_AS[@]}" sed -i '1i local all velarin_mdp scram-sha-256' "$PG_CLUSTER_DIR/data/pg_hba.conf"
  local ctl=("${PG_CLUSTER_AS[@]}" "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/log" -w -m fast
      -o "-c listen_addresses='' -k $PG_CLUSTER_DIR -c fsync=off -c full_page_writes=off \
          -c synchronous_commit=off -c max_connections=200")
  "${ctl[@]}" start >/dev/null
  export VELARIN_TEST_PG="host=$PG_CLUSTER_DIR user=velarin dbname=postgres"
  VELARIN_TEST_PG_CTL="$(printf '%q ' "${ctl[@]}")"
  export VELARIN_TEST_PG_CTL
}

pg_cluster_stop() {
  [[ -z "${PG_CLUSTER_DIR:-}" ]] && return 0
  "${PG_CLUSTER_AS[@]}" "$PG_CLUSTER_BIN/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_CLUSTER_DIR"
  PG_CLUSTER_DIR=""
  unset VELARIN_TEST_PG VELARIN_TEST_PG_CTL
}
