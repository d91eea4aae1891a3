#!/bin/sh
# server-bench.sh: saving vouchers on a PostgreSQL company against the same company in a
# directory (SQLite): one voucher save at p50/p99 on a company of ENTRIES ledger entries, and
# the two-writers run (two processes saving EACH vouchers at once) on both engines.
#     [BENCH=... SAVER=...] bench/server-bench.sh [WORKDIR [ENTRIES [SAVES [EACH]]]]
# Defaults: a new temporary folder, 1,000,000 entries, 1,000 saves, 1,000 vouchers per writer.
# The server is a throw-away cluster of pg_virtualenv (fsync on, as an office server runs).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
SAVES=${3:-1000}
EACH=${4:-1000}

# BENCH and SAVER name other builds of the two programs (a build before a change, to compare).
if [ -z "${BENCH:-}" ] || [ -z "${SAVER:-}" ]; then
    [ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD" --parallel 2 --target voucher_bench voucher_saver >/dev/null
fi
BENCH=${BENCH:-$BUILD/bench/voucher_bench}
SAVER=${SAVER:-$BUILD/tests/vouchers/voucher_saver}
export LEDGORA_ENGINE_CONFIG="$WORK/engine.ini"
[ -f "$WORK/DB/Comp1/company.db" ] || "$BENCH" generate "$WORK" "$ENTRIES"

# The generated chart makes 4111/000 a general account: the writers credit a detail account.
ACCOUNT=4111/001
two_writers() { # COMPANY
    start=$(date +%s.%N)
    "$SAVER" "$1" "$EACH" "$ACCOUNT" >/dev/null & a=$!
    "$SAVER" "$1" "$EACH" "$ACCOUNT" >/dev/null & b=$!
    wait $a || { echo "a writer failed" >&2; exit 1; }
    wait $b || { echo "a writer failed" >&2; exit 1; }
    echo "  two writers, $EACH vouchers each: $(echo "$(date +%s.%N) - $start" | bc) s"
}

echo "== SQLite (directory company)"
cp "$WORK/DB/Comp1/company.db" "$WORK/sqlite-copy.db"
"$BENCH" save-one "$WORK" "$SAVES"
two_writers "$WORK/DB/Comp1"
mv "$WORK/sqlite-copy.db" "$WORK/DB/Comp1/company.db"

echo "== PostgreSQL (server company)"
pg_virtualenv -t -- sh -c "
    '$BENCH' copy '$WORK' postgresql:///bench &&
    LEDGORA_BENCH_COMPANY=postgresql:///bench '$BENCH' save-one '$WORK' '$SAVES' &&
    start=\$(date +%s.%N)
    '$SAVER' postgresql:///bench '$EACH' '$ACCOUNT' >/dev/null & a=\$!
    '$SAVER' postgresql:///bench '$EACH' '$ACCOUNT' >/dev/null & b=\$!
    wait \$a && wait \$b || { echo 'a writer failed' >&2; exit 1; }
    echo \"  two writers, $EACH vouchers each: \$(echo \"\$(date +%s.%N) - \$start\" | bc) s\""
echo "company kept in $WORK"
