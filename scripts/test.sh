#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL cluster and runs every test
# on both engines. The cluster is stopped when the run ends, failure included.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTORIXA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build" -DVANTORIXA_BUILD_BENCH=ON

source "$root/scripts/pg-test-cluster.sh"
trap pg_cluster_stop EXIT
pg_cluster_start
export VANTORIXA_REQUIRE_PG=1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
