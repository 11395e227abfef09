# Sourced by the test command: a throw-away PostgreSQL 15 cluster in a temporary folder,
# owned by an unprivileged user, listening on a Unix socket in that folder only.
# pg_cluster_start exports VANTORIXA_TEST_PG_HOST/_PORT/_USER; pg_cluster_stop removes it all.

pg_bin=${VANTORIXA_PG_BIN:-/usr/lib/postgresql/15/bin}
pg_port=55432
pg_user=vantorixa
pg_dir=

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

pg_cluster_start() {
  pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/vantorixa-pg.XXXXXX")
  [[ $(id -u) -eq 0 ]] && chown nobody "$pg_dir"
  as_owner "$pg_bin/initdb" -D "$pg_dir/data" -U "$pg_user" --auth=trust -E UTF8 \
    --locale=C.UTF-8 >"$pg_dir/initdb.log" 2>&1 || { cat "$pg_dir/initdb.log"; return 1; }
  as_owner "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $pg_dir -p $pg_port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$pg_dir/server.log"; return 1; }
  export VANTORIXA_TEST_PG_HOST=$pg_dir VANTORIXA_TEST_PG_PORT=$pg_port VANTORIXA_TEST_PG_USER=$pg_user
  echo "PostgreSQL test cluster running in $pg_dir"
}

pg_cluster_stop() {
  [[ -n $pg_dir && -d $pg_dir ]] || return 0
  as_owner "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
  pg_dir=
}
