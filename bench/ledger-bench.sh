#!/bin/sh
# ledger-bench.sh: builds the benchmarks, generates a company of ENTRIES ledger entries (unless
# WORKDIR already holds one), times the general ledger of the year and the detail ledger of the
# busiest account against one sequential scan of the entries, then exports the postings as a
# plain-text ledger journal and times `ledger -f FILE bal` on it (installing the `ledger`
# package when it is missing).
#     bench/ledger-bench.sh [WORKDIR [ENTRIES]]
# Defaults: a new temporary folder, 1,000,000 entries; BUILD_DIR an existing build to reuse.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench ledger_bench

if [ ! -f "$WORK/DB/Comp1/company.db" ]; then
    export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
    "$BUILD/bench/voucher_bench" generate "$WORK" "$ENTRIES"
fi
"$BUILD/bench/ledger_bench" run "$WORK"

"$BUILD/bench/ledger_bench" export "$WORK" "$WORK/postings.ledger"
if ! command -v ledger >/dev/null 2>&1; then
    apt-get install -y ledger >/dev/null
fi
start=$(date +%s.%N)
ledger -f "$WORK/postings.ledger" bal >/dev/null
end=$(date +%s.%N)
echo "ledger -f postings.ledger bal: $(echo "$end - $start" | bc) s"
echo "company kept in $WORK"
