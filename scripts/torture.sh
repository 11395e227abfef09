#!/usr/bin/env bash
# The reliability run: on SQLite and on PostgreSQL, kills vantorixa-admin with SIGKILL at random
# points while it writes (each time the database must hold the whole operation or none of it,
# and the next start must open it without a word), then lets several workstations write to one
# shop at once (no stock update lost, no number given twice, every operation accounted for).
# Prints each run's JSON summary; exits non-zero on any fault.
#
#   scripts/torture.sh [--short] [--kills N] [--processes P] [--operations N] [--seed S]
#                      [--no-build]
#
# The default is 1,000 kills per engine and 4 processes of 10,000 operations each; --short is the
# quick run of the ordinary tests (12 kills, 2 processes of 40 operations). It builds with
# scripts/build.sh first unless --no-build; VANTORIXA_BIN names the folder of the programs
# (default build/bin).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

kills=1000
processes=4
operations=10000
seed=1
build=yes
usage() {
  echo "usage: scripts/torture.sh [--short] [--kills N] [--processes P] [--operations N]" \
    "[--seed S] [--no-build]" >&2
  exit 2
}
while (($# > 0)); do
  case $1 in
    --short) kills=12 processes=2 operations=40 ;;
    --kills) kills=${2:?} && shift ;;
    --processes) processes=${2:?} && shift ;;
    --operations) operations=${2:?} && shift ;;
    --seed) seed=${2:?} && shift ;;
    --no-build) build=no ;;
    *) usage ;;
  esac
  shift
done

if [[ $build == yes ]]; then
  "$root/scripts/build.sh"
fi
bin=${VANTORIXA_BIN:-$root/build/bin}
torture=$bin/vantorixa-torture
[[ -x $torture && -x $bin/vantorixa-admin ]] || {
  echo "no vantorixa-torture and vantorixa-admin in $bin: build first or set VANTORIXA_BIN" >&2
  exit 2
}

source "$root/scripts/pg-test-cluster.sh"
# A port of its own, so that it runs beside the test command's cluster.
pg_port=55433
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorixa-torture.XXXXXX")
keep_work=no
finish() {
  pg_cluster_stop
  if [[ $keep_work == no ]]; then
    rm -rf "$work"
  fi
}
trap finish EXIT
pg_cluster_start >&2

faults=0
run() {
  if ! "$torture" "$@"; then
    faults=$((faults + 1))
  fi
}
for engine in sqlite postgresql; do
  run kills --engine "$engine" --home "$work/kills-$engine" --kills "$kills" --seed "$seed" \
    --admin "$bin/vantorixa-admin"
  run workstations --engine "$engine" --home "$work/workstations-$engine" \
    --processes "$processes" --operations "$operations" --seed "$seed" \
    --admin "$bin/vantorixa-admin"
done

if ((faults > 0)); then
  # The embedded databases of the first faults stay for a look; the server goes with its cluster.
  keep_work=yes
  echo "torture: $faults of 4 runs found a fault or could not be done (details above);" \
    "their files are kept in $work" >&2
  exit 1
fi
echo "torture: every run passed" >&2
