#!/bin/sh
# paradox-bench.sh: times the import of a company kept as Paradox tables (ledgora-cli
# import-paradox) against `ledgora-cli company copy` of the same company, with the peak memory
# of each. The company is a generated one (bench/voucher_bench generate) whose tables are first
# written as Paradox files (bench/paradox_bench export; its time is printed too).
#     bench/paradox-bench.sh [WORKDIR [ENTRIES]]
# Defaults: a new temporary folder, 1,000,000 ledger entries; GEN an existing generated
# installation to reuse (such as /work/bigco); BUILD_DIR an existing build (default
# build-bench, Release).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-1000000}
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench paradox_bench ledgora-cli >/dev/null

GEN=${GEN:-$WORK/gen}
if [ ! -f "$GEN/DB/Comp1/company.db" ]; then
    mkdir -p "$GEN"
    LEDGORA_ENGINE_CONFIG="$GEN/engine.ini" "$BUILD/bench/voucher_bench" generate "$GEN" "$ENTRIES"
fi
PASSWORD=$(sed -n 's/^Password=//p' "$ROOT/data/template/template.ini")

# A fresh copy of the generated installation in $WORK/$1, its engine configuration pointing there.
fresh() {
    rm -rf "${WORK:?}/$1"
    cp -r "$GEN" "$WORK/$1"
    sed -i "s|$GEN|$WORK/$1|g" "$WORK/$1/engine.ini"
}

if [ ! -f "$WORK/paradox/ACACC.DB" ]; then
    echo "== writing the Paradox tables"
    fresh source
    "$BUILD/bench/paradox_bench" export "$WORK/source/DB/Comp1" "$WORK/paradox"
fi

fresh copy
echo "== company copy"
LEDGORA_ENGINE_CONFIG="$WORK/copy/engine.ini" /usr/bin/time -f "%e s, %M KB peak" \
    "$BUILD/bin/ledgora-cli" --user TAVRO --password "$PASSWORD" company copy --to "$WORK/copy/out"

fresh import
echo "== import-paradox"
LEDGORA_ENGINE_CONFIG="$WORK/import/engine.ini" /usr/bin/time -f "%e s, %M KB peak" \
    "$BUILD/bin/ledgora-cli" --user TAVRO --password "$PASSWORD" import-paradox "$WORK/paradox" \
    --id BIG --name 轉入 > "$WORK/import.log"
tail -n 3 "$WORK/import.log"
