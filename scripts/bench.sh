#!/usr/bin/env bash
# The benchmark: builds Release, generates the sample pharmacy once per scale into a cache folder
# (an SQLite file and a PostgreSQL dump), then times the operations on both engines, each beside
# the bare SQL doing the same work, and prints the tables.
#
#   scripts/bench.sh [--scale S] [--engines sqlite,postgresql] [vantorixa-bench options,
#                    e.g. --benchmark_filter='save-new|change-five']
#
# --engines names the engines to run, in order (default both); without postgresql no cluster is
# started and no PostgreSQL database is generated.
# Scale 1: 50,000 items, 2,000 parties, 200,000 documents (about a million lines).
# VANTORIXA_BENCH_BUILD (default build-bench/) and VANTORIXA_BENCH_CACHE (default
# ~/.cache/vantorixa-bench) move the build and the generated databases.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTORIXA_BENCH_BUILD:-$root/build-bench}
scale=1
engines=sqlite,postgresql
while [[ ${1:-} == --scale || ${1:-} == --engines ]]; do
  case $1 in
    --scale) scale=$2 ;;
    --engines) engines=$2 ;;
  esac
  shift 2
done
wants() { [[ ,$engines, == *,$1,* ]]; }

count() { awk -v s="$scale" -v n="$1" -v m="$2" 'BEGIN { v = int(s * n + 0.5); print (v < m ? m : v) }'; }
items=$(count 50000 1)
parties=$(count 2000 2)
invoices=$(count 200000 1)
demo_args=(--items "$items" --parties "$parties" --invoices "$invoices" --seed 1 --until 2026-06-30)

# The data changes with the generator, so its sources name the cache.
version=$(cat "$root"/src/core/demo/*.h "$root"/src/core/demo/*.cpp | sha1sum | cut -c1-12)
cache=${VANTORIXA_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorixa-bench}/scale-$scale-$version
mkdir -p "$cache"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORIXA_BUILD_BENCH=ON \
  >/dev/null
cmake --build "$build" -j "$(nproc)" --target vantorixa-bench vantorixa-admin
admin=$build/bin/vantorixa-admin
bench=$build/bin/vantorixa-bench

source "$root/scripts/pg-test-cluster.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorixa-bench.XXXXXX")
trap 'pg_cluster_stop; rm -rf "$work"' EXIT

pg() { "$pg_bin/$1" -h "$VANTORIXA_TEST_PG_HOST" -p "$VANTORIXA_TEST_PG_PORT" -U "$VANTORIXA_TEST_PG_USER" "${@:2}"; }

generate() {
  echo "Generating the sample pharmacy on $1 (${demo_args[*]})"
  "$admin" --home "$2" demo "${demo_args[@]}"
}

prepare_sqlite() {
  if [[ ! -f $cache/sqlite/data/VantoParmaM1.db ]]; then
    rm -rf "$cache/sqlite.new"
    generate SQLite "$cache/sqlite.new"
    mv "$cache/sqlite.new" "$cache/sqlite"
  fi
  mkdir -p "$work/sqlite"
  cp -r "$cache/sqlite/." "$work/sqlite/"
}

prepare_postgresql() {
  pg_cluster_start
  mkdir -p "$work/postgresql"
  cat >"$work/postgresql/Options.ini" <<INI
[SqlServer]
Engine=postgresql
Name=$VANTORIXA_TEST_PG_HOST
Port=$VANTORIXA_TEST_PG_PORT
Database=vx_bench
Windows=0
LoginName=$VANTORIXA_TEST_PG_USER
INI
  if [[ ! -f $cache/postgresql.dump ]]; then
    generate PostgreSQL "$work/postgresql"
    pg pg_dump -Fc -Z1 -d vx_bench -f "$cache/postgresql.dump.new"
    mv "$cache/postgresql.dump.new" "$cache/postgresql.dump"
  else
    pg createdb vx_bench
    pg pg_restore -j "$(nproc)" -d vx_bench "$cache/postgresql.dump"
  fi
  # A server keeps its statistics up to date on its own; a restored database has none yet.
  pg psql -q -d vx_bench -c 'vacuum analyze'
}

for engine in ${engines//,/ }; do
  "prepare_$engine"
done

results=$work/results.md
{
  echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores," \
    "$(free -g | awk '/^Mem:/ { print $2 }') GB RAM, $(. /etc/os-release && echo "$PRETTY_NAME")"
  echo "Command: scripts/bench.sh --scale $scale --engines $engines $*"
} >"$results"
for engine in ${engines//,/ }; do
  echo >>"$results"
  "$bench" --home "$work/$engine" --table "$results" "$@"
done
echo
cat "$results"
