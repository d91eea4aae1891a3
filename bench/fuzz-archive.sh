#!/usr/bin/env bash
# fuzz-archive.sh: builds the archive reader's fuzz target (bench/fuzz_archive.cpp) with
# clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, seeds a corpus with
# archives written by the real component (plain, with a file-ID list, split into volumes,
# stored raw) and runs the fuzzer for a while. Not part of CI.
# Usage: bench/fuzz-archive.sh [SECONDS]   (default 300)
#   LEDGORA_FUZZ_BUILD (default build-archive-fuzz) is the clang build directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=${LEDGORA_FUZZ_BUILD:-$top/build-archive-fuzz}
seeds_build=${LEDGORA_BUILD_DIR:-$top/build-archive}

command -v clang++ >/dev/null || { echo "clang++ is needed for libFuzzer"; exit 1; }
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLEDGORA_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_archive
[ -x "$build/bench/fuzz_archive" ] || { echo "this clang has no libFuzzer"; exit 1; }

corpus=$build/fuzz-archive-corpus
if [ ! -d "$corpus" ]; then
    cmake --build "$seeds_build" --target archive_bench >/dev/null
    mkdir -p "$corpus"
    src=$(mktemp -d)
    printf 'hello hello hello\n' > "$src/a.txt"
    : > "$src/empty"
    head -c 20000 /dev/urandom > "$src/noise.db"
    seq 1 3000 > "$src/numbers.txt"
    bench=$seeds_build/bench/archive_bench
    "$bench" backup "$src" "$corpus/plain.bck" >/dev/null
    "$bench" backup "$src" "$corpus/stored.bck" --level none >/dev/null
    vol=$(mktemp -d)
    "$bench" backup "$src" "$vol/split.bck" --max-size 20000 >/dev/null
    cp "$vol/split.bck" "$corpus/split-first-volume.bck"
    rm -rf "$src" "$vol"
fi
"$build/bench/fuzz_archive" -max_total_time="$seconds" -max_len=131072 -timeout=20 "$corpus"
