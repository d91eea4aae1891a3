#!/bin/sh
# side-by-side.sh: on one generated company, times our books against the plain-text accounting
# tools and the bare database, in one run, and prints the ratios:
#   - the balances of a year: our general ledger of 2009 (every account's opening, debits and
#     credits, whole months from the month rows) against `ledger bal` and
#     `hledger bal` of 2009 on the exported journal (best of three each);
#   - the trial balance of 2009 (month totals, trialbalance_bench) against the same
#     `ledger bal` and `hledger bal` runs;
#   - the general ledger of the year against one sequential scan of the ledger entries
#     (ledger_bench run), and that scan against the plain sqlite3 shell's scan of the same rows;
#   - the trial balance and the general ledger as whole ledgora-cli processes against the
#     whole `ledger bal` process, and the start and sign-in alone (`whoami`);
#   - one voucher save (mean, p50, p99) against the bare SQLite transaction of the same rows
#     (voucher_bench save-one).
#     bench/side-by-side.sh [WORKDIR [ENTRIES [SAVES]]]
# Defaults: a new temporary folder, 1,000,000 ledger entries (about 250,000 vouchers), 500
# saves; BUILD_DIR an existing Release build to reuse (default build-bench). The tools come from
# scripts/setup-deps; a missing tool stops the run.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
SAVES=${3:-500}

for tool in ledger hledger bc sqlite3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "side-by-side: $tool is missing (scripts/setup-deps)" >&2; exit 1; }
done
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench ledger_bench trialbalance_bench ledgora-cli >/dev/null

export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
if [ ! -f "$WORK/DB/Comp1/company.db" ]; then
    "$BUILD/bench/voucher_bench" generate "$WORK" "$ENTRIES"
fi

# Seconds before the first " s" of the line that begins with $1 in the file $2.
seconds() { awk -v p="$1" 'index($0, p) == 1 { for (i = 2; i <= NF; i++) if ($i == "s") { print $(i - 1); exit } }' "$2"; }
# Best of three wall-clock seconds of a command.
best() {
    b=""
    for i in 1 2 3; do
        s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
        t=$(echo "$e - $s" | bc)
        if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
    done
    echo "$b"
}
ratio() { echo "scale=2; $1 / $2" | bc; }

"$BUILD/bench/ledger_bench" run "$WORK" 20090101 20091231 | tee "$WORK/ledgers.txt"
ours=$(seconds "general ledger" "$WORK/ledgers.txt")
# The plain floor under "one scan": the sqlite3 shell reading the same columns of every entry
# (a whole process, nothing printed per row).
scan=$(seconds "floor: one scan" "$WORK/ledgers.txt")
plain=$(best sqlite3 -readonly "$WORK/DB/Comp1/company.db" \
    "SELECT count(*), sum(length(num_1) + length(num_2) + length(notedate) + length(notedef) + length(DC)), sum(Moneys) FROM AcACC")
echo "one scan of the entries: ours $scan s; plain sqlite3 $plain s ($(ratio "$scan" "$plain") x plain)"
"$BUILD/bench/ledger_bench" export "$WORK" "$WORK/books.journal"
ledger_s=$(best ledger -f "$WORK/books.journal" -b 2009/01/01 -e 2010/01/01 bal)
hledger_s=$(best hledger -f "$WORK/books.journal" -b 2009-01-01 -e 2010-01-01 bal)
echo "balances of 2009: ours $ours s; ledger bal $ledger_s s ($(ratio "$ledger_s" "$ours") x ours);" \
     "hledger bal $hledger_s s ($(ratio "$hledger_s" "$ours") x ours)"

"$BUILD/bench/trialbalance_bench" "$WORK" 3 | tee "$WORK/trial.txt"
trial_ms=$(awk '/^trial balance, adjusted:/ { print $5; exit }' "$WORK/trial.txt")
trial=$(echo "scale=6; $trial_ms / 1000" | bc)
echo "trial balance of 2009: ours $trial s; ledger bal $(ratio "$ledger_s" "$trial") x ours;" \
     "hledger bal $(ratio "$hledger_s" "$trial") x ours"

# The same two reports as whole processes (start, sign-in, report, CSV written), as a
# bookkeeper runs them, against the whole `ledger bal` process.
CLI="$BUILD/bin/ledgora-cli --user TAVRO --password 1234 --today 20091231"
tb_whole=$(best $CLI report trial-balance --from 200901 --to 200912 --out "$WORK/tb.csv")
gl_whole=$(best $CLI report ledger --kind general --from 20090101 --to 20091231 --out "$WORK/gl.csv")
start_whole=$(best $CLI whoami)
echo "whole processes: trial balance $tb_whole s (ledger bal $(ratio "$ledger_s" "$tb_whole") x);" \
     "general ledger $gl_whole s (ledger bal $(ratio "$ledger_s" "$gl_whole") x);" \
     "start and sign-in alone (whoami) $start_whole s"

"$BUILD/bench/voucher_bench" save-one "$WORK" "$SAVES"
echo "company kept in $WORK ($(uname -m), $(nproc) cores, $(date -u +%Y-%m-%d))"
