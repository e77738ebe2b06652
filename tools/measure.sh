#!/usr/bin/env bash
# Prints the performance figures of the README: the machine, headless speed and peak memory
# of whole levels, launch to the first drawn frame, the frame of a busy cell split by system,
# level building and the navigation bake, and drawn frames at 1280x720 offscreen. Medians of
# repeated runs (REPS, default 3), from an existing build (BRAKMOR_BUILD, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BRAKMOR_BUILD:-build}
reps=${REPS:-3}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy

for b in bench/executable/bench_executable bench/wholelevel/bench_wholelevel bench/wholelevel/bench_wholelevel_draw; do
  if [ ! -x "$build/$b" ]; then
    echo "missing $build/$b: build first (cmake --build $build)" >&2
    exit 1
  fi
done

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "$(grep -m1 MemTotal /proc/meminfo | awk '{printf "%.1f GiB", $2 / 1048576}')"
echo "build: $(grep -m1 '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | cut -d= -f2)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Medians only; the counters stay in the table. The game's own warnings are shown only when
# a benchmark fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {
  if ! "$build/$1" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true "${@:2}" 2>"$log" |
    grep -E '^-|^Benchmark|_median|ERROR'; then
    tail -20 "$log" >&2
  fi
  echo
}

echo "== the executable: headless speed (levels and the recorded combat wins), peak memory, launch to the first frame"
run bench/executable/bench_executable
echo "== a busy cell per frame (60 fps), level build, navigation bake"
run bench/wholelevel/bench_wholelevel
echo "== drawn at 1280x720 offscreen"
run bench/wholelevel/bench_wholelevel_draw
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
