#!/bin/sh
# vouchers-bench.sh: builds voucher_bench, generates a company of ENTRIES ledger entries and
# runs the two posting benchmarks against it (saving one voucher; importing IMPORT vouchers),
# each compared with the bare SQLite writes of the same rows.
#     bench/vouchers-bench.sh [WORKDIR [ENTRIES [SAVES [IMPORT]]]]
# Defaults: a new temporary folder, 1,000,000 entries, 1,000 saves, 100,000 imported vouchers.
# A WORKDIR on a memory file system (/dev/shm/...) measures the program without the disk.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
SAVES=${3:-1000}
IMPORT=${4:-100000}

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target voucher_bench
BENCH=$BUILD/bench/voucher_bench

if [ ! -f "$WORK/DB/Comp1/company.db" ]; then
    export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
    "$BENCH" generate "$WORK" "$ENTRIES"
fi
"$BENCH" save-one "$WORK" "$SAVES"
"$BENCH" import "$WORK" "$IMPORT"
echo "company kept in $WORK"
