#!/bin/sh
# vouchers-bench.sh: builds voucher_bench and voucherlist_bench, generates two companies (SMALL
# and ENTRIES ledger entries) and runs, in one go:
#   - saving one voucher on each company, p50 and p99 against the bare SQLite transaction of
#     the same rows in the same journal mode, and the large company's p99 against the small's;
#   - the voucher list (opening and repositioning after a save) on both companies;
#   - importing IMPORT vouchers into the large company, each voucher durable and --atomic,
#     against the bare writes, with the peak memory; then up to 1,000 vouchers imported as
#     before (rollback journal: journal_mode DELETE, synchronous FULL, a transaction per
#     voucher), whose rate the durable import's is compared with.
#     bench/vouchers-bench.sh [WORKDIR [ENTRIES [SAVES [IMPORT [SMALL]]]]]
# Defaults: a new temporary folder, 1,000,000 entries, 1,000 saves, 100,000 imported vouchers,
# 10,000 entries in the small company. A WORKDIR on a memory file system (/dev/shm/...)
# measures the program without the disk.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
SAVES=${3:-1000}
IMPORT=${4:-100000}
SMALL=${5:-10000}

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench voucherlist_bench >/dev/null
BENCH=$BUILD/bench/voucher_bench

for size in "$SMALL" "$ENTRIES"; do
    if [ ! -f "$WORK/$size/DB/Comp1/company.db" ]; then
        mkdir -p "$WORK/$size"
        LEDGORA_ENGINE_CONFIG="$WORK/$size/engine.ini" "$BENCH" generate "$WORK/$size" "$size"
    fi
done

# The p99 of the service's saves in a save-one report.
p99() { awk '$1 == "service" { print $6; exit }' "$1"; }
LEDGORA_ENGINE_CONFIG="$WORK/$SMALL/engine.ini" "$BENCH" save-one "$WORK/$SMALL" "$SAVES" | tee "$WORK/save-small.txt"
LEDGORA_ENGINE_CONFIG="$WORK/$ENTRIES/engine.ini" "$BENCH" save-one "$WORK/$ENTRIES" "$SAVES" | tee "$WORK/save-large.txt"
echo "save p99, $ENTRIES entries / $SMALL entries: $(echo "scale=2; $(p99 "$WORK/save-large.txt") / $(p99 "$WORK/save-small.txt")" | bc)"

"$BUILD/bench/voucherlist_bench" "$WORK/$SMALL" "$WORK/$ENTRIES"
LEDGORA_ENGINE_CONFIG="$WORK/$ENTRIES/engine.ini" "$BENCH" import "$WORK/$ENTRIES" "$IMPORT"
echo "companies kept in $WORK ($(uname -m), $(nproc) cores, $(date -u +%Y-%m-%d))"
