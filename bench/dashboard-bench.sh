#!/bin/sh
# dashboard-bench.sh: builds the generator and the dashboard benchmark, fills a company to
# ENTRIES ledger entries (kept for later runs) and times the whole dashboard of a year,
# REPEAT times.
#     bench/dashboard-bench.sh [WORKDIR [ENTRIES [REPEAT]]]
# Defaults: a new temporary folder, 1,000,000 entries, 5 repeats.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
REPEAT=${3:-5}

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target voucher_bench dashboard_bench
if [ ! -f "$WORK/DB/Comp1/company.db" ]; then
    export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
    "$BUILD/bench/voucher_bench" generate "$WORK" "$ENTRIES"
fi
"$BUILD/bench/dashboard_bench" "$WORK" "$REPEAT"
echo "company kept in $WORK"
