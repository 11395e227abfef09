#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into a folder of their own, runs each
# for a while over a copy of its corpus, and says how many inputs each ran and what it found.
#
#   scripts/fuzz.sh [--seconds N] [TARGET ...]
#
# --seconds is the time each target runs (default 60); without TARGETs every target runs
# (document_json_fuzzer, workbook_fuzzer, number_date_fuzzer). VANTORIXA_FUZZ_BUILD (default
# build-fuzz/) moves the build. The run's new inputs stay in a temporary copy; the corpus in the
# tree keeps its seeds.
#
# A crash, leak, out-of-memory or timeout input is copied into fuzz/corpus/<target>/, so that the
# ordinary test run replays it from then on (fuzz_replay_<target>) and fails until the fault is
# fixed: fix the fault, keep the input. The script exits 1 when any target found one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTORIXA_FUZZ_BUILD:-$root/build-fuzz}
seconds=60
targets=()
while (($# > 0)); do
  case $1 in
    --seconds)
      seconds=${2:?--seconds needs a number}
      shift 2
      ;;
    -h | --help)
      sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    -*)
      echo "fuzz.sh: unknown option $1" >&2
      exit 2
      ;;
    *)
      targets+=("$1")
      shift
      ;;
  esac
done
if [[ ! $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: --seconds takes a whole number, not $seconds" >&2
  exit 2
fi
if ((${#targets[@]} == 0)); then
  targets=(document_json_fuzzer workbook_fuzzer number_date_fuzzer)
fi
for target in "${targets[@]}"; do
  if [[ ! -d $root/fuzz/corpus/$target ]]; then
    echo "fuzz.sh: no target $target (no fuzz/corpus/$target/)" >&2
    exit 2
  fi
done

# The compiler cache as scripts/build.sh sets it up.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVANTORIXA_BUILD_FUZZ=ON -DVANTORIXA_WERROR=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/vantorixa-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

found=0
summary=()
for target in "${targets[@]}"; do
  corpus=$work/$target/corpus
  artifacts=$work/$target/artifacts
  log=$work/$target/log
  mkdir -p "$corpus" "$artifacts"
  cp -r "$root/fuzz/corpus/$target/." "$corpus/"
  echo "Fuzzing $target for ${seconds}s"
  # libFuzzer exits non-zero on what it finds; the artifacts folder says what that was.
  "$build/bin/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [[ -z $runs ]]; then
    runs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)
  fi
  kept=()
  # Slow inputs (slow-unit-*) are no faults and stay out of the corpus.
  for artifact in "$artifacts"/{crash,leak,oom,timeout}-*; do
    [[ -e $artifact ]] || continue
    name=$(basename "$artifact")
    cp "$artifact" "$root/fuzz/corpus/$target/$name"
    kept+=("fuzz/corpus/$target/$name")
  done
  if ((${#kept[@]} > 0)); then
    found=1
    cp "$log" "$build/$target.log"
    summary+=("$target: ${runs:-?} runs, found ${kept[*]} (log: $build/$target.log)")
    # The sanitizer's or the target's own words about the fault.
    grep -m 3 -E '^(==[0-9]+==ERROR|SUMMARY|fault:)' "$log" | sed 's/^/    /' || true
  elif ! grep -q '^Done [0-9]* runs' "$log"; then
    found=1
    cp "$log" "$build/$target.log"
    summary+=("$target: ${runs:-?} runs, stopped without an input to keep (log: $build/$target.log)")
  else
    summary+=("$target: ${runs:-?} runs, nothing found")
  fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$found"
