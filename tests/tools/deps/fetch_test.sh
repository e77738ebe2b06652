#!/usr/bin/env bash
# Runs tools/deps/build.sh against a pool folder on disk: a download whose sha256 differs is
# refused (exit 1) and kept aside, missing sources give exit 3, and in neither case is a
# build already in deps/<arch>/ touched, even one whose stamp no longer matches.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# case | what the pool holds | expected exit | expected message
cases=(
  "tampered|bullet_3.24+dfsg.orig.tar.xz|1|bullet_3.24\+dfsg.orig.tar.xz has sha256 [0-9a-f]{64}, expected 43c1"
  "missing||3|cannot fetch bullet_3.24\+dfsg.orig.tar.xz"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file expected_status expected_message <<<"$entry"
  pool=$work/$name/pool deps=$work/$name/deps
  mkdir -p "$pool/b/bullet" "$pool/r/recastnavigation" "$deps/amd64/lib"
  [[ -z $file ]] || echo "not the real tarball" >"$pool/b/bullet/$file"
  # A previous build with a stamp of other options: it must survive the failed attempt.
  echo "arch=amd64" >"$deps/amd64/deps.txt"
  echo "kept" >"$deps/amd64/lib/libLinearMath.a"
  status=0
  output=$(BRAKMOR_DEPS_POOL="file://$pool" BRAKMOR_DEPS_DIR="$deps" BRAKMOR_JOBS=1 \
    bash "$script" amd64 2>&1) || status=$?
  [[ $status == "$expected_status" ]] || fail "$name: exit $status, expected $expected_status: $output"
  grep -qE "$expected_message" <<<"$output" || fail "$name: no '$expected_message' in: $output"
  [[ $(cat "$deps/amd64/lib/libLinearMath.a") == kept && $(cat "$deps/amd64/deps.txt") == arch=amd64 ]] ||
    fail "$name: the existing build in deps/amd64 was changed"
  [[ ! -e $deps/amd64.new && ! -e $deps/work-amd64 ]] || fail "$name: a staging folder was left behind"
  if [[ -n $file ]]; then
    [[ -f $deps/src/$file.rejected && ! -e $deps/src/$file ]] ||
      fail "$name: the refused download is not kept aside as $file.rejected"
  fi
done
[[ $failures -ne 0 ]] || echo "deps fetch checks: ok"
[[ $failures -eq 0 ]]
