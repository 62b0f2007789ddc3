#!/usr/bin/env bash
# A fuzzing campaign: builds the libFuzzer targets with clang into build-fuzz/, then runs the
# named targets side by side, each on a copy of its seed corpus, and prints one line per target.
#
#   fuzz/campaign.sh TARGET... [--minutes N] [--jobs J]
#   fuzz/campaign.sh all --minutes 10 --jobs 8
#
# TARGET is a folder name under fuzz/ (qbd_archive, fonts, ...) or "all". Each target runs for
# N minutes (default 1) on one core; at most J targets run at once (default: the number of
# cores), the rest wait for a free core. Everything a run makes stays under
# build-fuzz/campaign/<target>/: corpus/ (the seeds plus what the run found interesting),
# findings/ (crash-, leak-, timeout- and oom- inputs) and log; each process's scratch and user
# folders live in memory (/dev/shm) and go when it ends.
# A finding is a new corpus file for fuzz/corpus/<target>/ once its fault is fixed.
# Exit status: 0 when no target had a finding, 1 otherwise.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
minutes=1
jobs=$(nproc)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=${2:?--minutes needs a number}; shift 2 ;;
    --minutes=*) minutes=${1#*=}; shift ;;
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    --jobs=*) jobs=${1#*=}; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "campaign: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ ]] || ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "campaign: --minutes takes a number, --jobs a positive count" >&2
  exit 2
fi

known=()
for dir in "$here"/fuzz/*/; do
  [ -f "$dir/CMakeLists.txt" ] && known+=("$(basename "$dir")")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "usage: fuzz/campaign.sh TARGET... [--minutes N] [--jobs J]; targets: all ${known[*]}" >&2
  exit 2
fi
if [ "${targets[0]}" = all ]; then targets=("${known[@]}"); fi
for t in "${targets[@]}"; do
  if [ ! -f "$here/fuzz/$t/CMakeLists.txt" ]; then
    echo "campaign: no fuzz target $t (known: ${known[*]})" >&2
    exit 2
  fi
done

# ---- Build ----
bash "$here/scripts/install-deps.sh"
build="$here/build-fuzz"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF >/dev/null
fi
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
echo "campaign: building ${#names[@]} target(s) into $build"
if ! cmake --build "$build" -j"$jobs" --target "${names[@]}" >"$build/campaign-build.log" 2>&1; then
  tail -n 40 "$build/campaign-build.log" >&2
  echo "campaign: the build failed (whole log: $build/campaign-build.log)" >&2
  exit 1
fi

# ---- Run ----
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); print s < 1 ? 1 : s }')
work="$build/campaign"
scratch_root=/dev/shm
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_root/korvel-campaign-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Every sanitizer report stops the run and leaves its input in findings/.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

run_one() {
  local t=$1 dir="$work/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/findings"
  cp -R "$here/fuzz/corpus/$t/." "$dir/corpus/" 2>/dev/null || true
  # A target's own libFuzzer flags (fuzz/<target>/options, one line) and dictionary.
  local options=()
  [ -f "$here/fuzz/$t/options" ] && read -r -a options < "$here/fuzz/$t/options"
  [ -f "$here/fuzz/$t/dict" ] && options+=("-dict=$here/fuzz/$t/dict")
  (
    cd "$dir"
    # The target's private folders go under its own scratch base; what a crash leaves there
    # goes with the campaign.
    export KORVEL_FUZZ_SCRATCH="$scratch/$t"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/" "${options[@]}" "$dir/corpus" >"$dir/log" 2>&1
  ) || true
}

echo "campaign: ${#targets[@]} target(s), ${seconds} s each, at most $jobs at a time; output in $work"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait || true

# ---- Report ----
status=0
printf '%-14s %12s %9s %7s %7s  %s\n' target runs runs/s cov ft findings
for t in "${targets[@]}"; do
  dir="$work/$t" log="$work/$t/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$dir/findings" -type f | wc -l)
  note="none"
  if [ "$found" -gt 0 ]; then
    note="$found: $(find "$dir/findings" -type f -printf '%f ' | cut -c1-60)"
    status=1
  elif [ -z "$runs" ]; then
    note="did not finish: see $log"
    status=1
  fi
  printf '%-14s %12s %9s %7s %7s  %s\n' "$t" "${runs:--}" "${rate:--}" "${cov:--}" "${ft:--}" "$note"
done
exit $status
