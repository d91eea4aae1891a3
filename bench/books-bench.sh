#!/bin/sh
# books-bench.sh: the year's books of a generated company written by ledgora-cli as a user
# runs them, each as a whole process under /usr/bin/time -v: wall-clock seconds and peak
# resident memory of the journal to PDF and to CSV, the detail and general ledgers to PDF and
# CSV, and the trial balance and balance sheet of December beside each other.
#     bench/books-bench.sh [WORKDIR [ENTRIES]]
# Defaults: a new temporary folder, 1,000,000 ledger entries; BUILD_DIR an existing build to
# reuse (default build-bench, Release). A company already in WORKDIR is reused.
# Goals: peak memory under 256 MiB for a PDF and under 64 MiB for a CSV; the journal PDF within
# 3 x the journal CSV.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench ledgora-cli >/dev/null

export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
if [ ! -f "$WORK/DB/Comp1/company.db" ]; then
    "$BUILD/bench/voucher_bench" generate "$WORK" "$ENTRIES"
fi
PASSWORD=$(sed -n 's/^Password=//p' "$ROOT/data/template/template.ini")
OUT="$WORK/out"
mkdir -p "$OUT"

# One command: its wall-clock seconds, peak memory in MiB and the size of what it wrote.
measure() {
    name=$1
    file=$2
    shift 2
    rm -f "$file"
    /usr/bin/time -v -o "$OUT/time.txt" "$BUILD/bin/ledgora-cli" --user TAVRO \
        --password "$PASSWORD" --today 20091231 "$@" >/dev/null
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
        for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$OUT/time.txt")
    peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$OUT/time.txt")
    size=$(stat -c %s "$file" 2>/dev/null || echo 0)
    printf '%-44s %8.1f s %7s MiB %12s bytes\n' "$name" "$wall" "$peak" "$size"
}

measure "journal of 2009 to PDF" "$OUT/j.pdf" report journal --from 20090101 --to 20091231 --out "$OUT/j.pdf"
measure "journal of 2009 to CSV" "$OUT/j.csv" report journal --from 20090101 --to 20091231 --out "$OUT/j.csv"
measure "journal of 2009, page 1 to PNG" "$OUT/j.png" report journal --from 20090101 --to 20091231 --out "$OUT/j.png"
measure "detail ledger of 2009 to PDF" "$OUT/l.pdf" report ledger --kind detail --from 20090101 --to 20091231 --out "$OUT/l.pdf"
measure "detail ledger of 2009 to CSV" "$OUT/l.csv" report ledger --kind detail --from 20090101 --to 20091231 --out "$OUT/l.csv"
measure "general ledger of 2009 to PDF" "$OUT/g.pdf" report ledger --kind general-detail --from 20090101 --to 20091231 --out "$OUT/g.pdf"
measure "cash book of 2009 to PDF" "$OUT/c.pdf" report cash-book --from 20090101 --to 20091231 --out "$OUT/c.pdf"
measure "trial balance of 2009 to CSV" "$OUT/t.csv" report trial-balance --from 200901 --to 200912 --out "$OUT/t.csv"
measure "balance sheet (detail) of 200912 to CSV" "$OUT/b.csv" report balance-sheet --level detail --month 200912 --out "$OUT/b.csv"
echo "company kept in $WORK ($(uname -m), $(nproc) cores, $(date -u +%Y-%m-%d))"
