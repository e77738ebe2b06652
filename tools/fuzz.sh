#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time:
#   tools/fuzz.sh [target...]        (default: every target)
# FUZZ_SECONDS per target (default 60), FUZZ_PARALLEL targets at once (default 4).
# Seeds are each target's corpus/ and repro/, copied to a temporary folder so the tree is
# never written; crashes, leaks and timeouts are kept in build-fuzz/findings/<target>/ and the
# run's output in build-fuzz/logs/<target>.log. Exits non-zero when any target found something.
# A target folder may hold fuzz.options: extra libFuzzer flags, one a line (e.g. -max_len=65536).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build="$repo/build-fuzz"
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-4}

tools/setup.sh --clang
BRAKMOR_BUILD=build-fuzz BRAKMOR_TARGET=fuzz_all tools/build.sh \
  -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 -DBRAKMOR_FUZZ=ON -DBRAKMOR_BENCH=OFF

declare -A exe_of dir_of
names=()
while read -r name exe dir; do
  [[ -n ${name:-} ]] || continue
  exe_of[$name]=$exe dir_of[$name]=$dir
  names+=("$name")
done <"$build/fuzz-targets.txt"
if [[ $# -gt 0 ]]; then
  for name in "$@"; do
    [[ -n ${exe_of[$name]:-} ]] || { echo "fuzz: no target named $name" >&2; exit 2; }
  done
  names=("$@")
fi
if [[ ${#names[@]} -eq 0 ]]; then
  echo "fuzz: no targets were built" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/logs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRAKMOR_ASSETS="$repo/assets"

# Inputs up to twice the largest seed, at least 4 KiB: room to grow without slowing the search.
max_len_for() {
  local largest
  largest=$(find "$1" -type f -printf '%s\n' | sort -n | tail -n 1)
  echo $(( ${largest:-0} * 2 > 4096 ? ${largest:-0} * 2 : 4096 ))
}

run_target() {
  local name=$1 exe=${exe_of[$1]} dir=${dir_of[$1]}
  local corpus="$work/$name/corpus" findings="$build/findings/$name" options=()
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$work/$name/home"
  for seeds in "$dir/corpus" "$dir/repro"; do
    if [[ -d $seeds ]]; then find "$seeds" -maxdepth 1 -type f -exec cp -t "$corpus" {} +; fi
  done
  if [[ -f $dir/fuzz.options ]]; then mapfile -t options < <(grep -v '^\s*\(#\|$\)' "$dir/fuzz.options"); fi
  # HOME and the working folder are temporary too, so whatever the target writes stays out
  # of the tree; the outer timeout catches a target that hangs before libFuzzer's own limits.
  local status=0
  (cd "$work/$name" && HOME="$work/$name/home" XDG_DATA_HOME="$work/$name/home" \
    timeout --kill-after=10 $(( seconds + 300 )) "$exe" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len_for "$corpus")" \
    -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$findings/" "${options[@]}" "$corpus") \
    >"$build/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name/status"
}

# Turns a run's log and findings into one summary line.
summarise() {
  local name=$1 status=$2 log="$build/logs/$1.log" findings
  local execs rate new rss
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  new=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -n 1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  findings=$(find "$build/findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  local verdict=ok
  if [[ $findings -gt 0 || $status -ne 0 ]]; then verdict=FOUND; fi
  printf '%-20s %12s %9s %6s %8s %9s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${new:-?}" "${rss:-?}" \
    "$findings" "$verdict (exit $status)"
  [[ $verdict == ok ]]
}

echo "fuzz: ${#names[@]} target(s), ${seconds} s each, ${parallel} at a time"
for name in "${names[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do wait -n || true; done
  # The shell's own notes (a target killed by a signal) go to the target's log too.
  run_target "$name" 2>>"$build/logs/$name.log" &
done
wait

failed=0
printf '%-20s %12s %9s %6s %8s %9s  %s\n' target execs exec/s new rss_mb findings result
for name in "${names[@]}"; do
  summarise "$name" "$(cat "$work/$name/status" 2>/dev/null || echo 1)" || failed=1
done
if [[ $failed -ne 0 ]]; then
  for name in "${names[@]}"; do
    for artifact in "$build/findings/$name"/*; do
      [[ -f $artifact ]] || continue
      echo "fuzz: $name: $artifact (replay: ${exe_of[$name]} $artifact)" >&2
    done
  done
  grep -h -A 12 -E '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$build"/logs/*.log >&2 || true
  echo "fuzz: findings above; logs in $build/logs" >&2
  exit 1
fi
echo "fuzz: no findings"
