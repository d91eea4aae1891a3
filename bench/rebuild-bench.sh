#!/bin/sh
# rebuild-bench.sh: times the ledger rebuild of a year (ledgora-cli rebuild, the logic of the
# reprocess program) against the bare SQL that writes the same kinds of rows from the vouchers
# (the floor): the year's ledger entries deleted and inserted from the voucher lines, one cash
# entry per receipt and payment voucher, and the month rows of accounts and departments
# grouped from the new entries. Each runs on its own copy of one generated company, best of
# REPEAT, in one run, and the ratio is printed.
#     bench/rebuild-bench.sh [WORKDIR [ENTRIES [REPEAT]]]
# Defaults: a new temporary folder, 550,000 ledger entries (about 100,000 vouchers of 2009),
# 3 repeats; BUILD_DIR an existing build to reuse (default build-bench, Release).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-bench}
WORK=${1:-$(mktemp -d)}
ENTRIES=${2:-550000}
REPEAT=${3:-3}

command -v sqlite3 >/dev/null 2>&1 || { echo "rebuild-bench: sqlite3 is missing" >&2; exit 1; }
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target voucher_bench ledgora-cli >/dev/null

if [ ! -f "$WORK/gen/DB/Comp1/company.db" ]; then
    mkdir -p "$WORK/gen"
    LEDGORA_ENGINE_CONFIG="$WORK/gen/engine.ini" "$BUILD/bench/voucher_bench" generate "$WORK/gen" "$ENTRIES"
fi
# The generated company's demo user and its template password.
PASSWORD=$(sed -n 's/^Password=//p' "$ROOT/data/template/template.ini")

# A fresh copy of the generated installation in $WORK/$1, its engine configuration pointing there.
fresh() {
    rm -rf "${WORK:?}/$1"
    cp -r "$WORK/gen" "$WORK/$1"
    sed -i "s|$WORK/gen|$WORK/$1|g" "$WORK/$1/engine.ini"
}

BARE_SQL="
BEGIN IMMEDIATE;
DELETE FROM AcACC WHERE notedate BETWEEN '20090101' AND '20091231' AND notedef <> 'X';
DELETE FROM AcBLCE WHERE Years = '2009' AND Months <> '00';
DELETE FROM AcDEPT WHERE Years = '2009' AND Months <> '00';
INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, Moneys, deptno,
                   prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1)
SELECT d.num_1, d.num_2, h.notedate, d.notedef, d.noteno, d.noteseq, d.memo, d.DC, d.Moneys,
       d.deptno, d.prjno, h.Cdate, '', '', '', 0, 0
FROM AcNOTD d JOIN AcNOTH h ON h.notedef = d.notedef AND h.noteno = d.noteno
WHERE h.notedate BETWEEN '20090101' AND '20091231' AND h.outcode = 0;
INSERT INTO AcACC (num_1, num_2, notedate, notedef, noteno, noteseq, memo, DC, Moneys, deptno,
                   prjno, Cdate, Cuser, Udate, Uuser, Acmoney, Acmoney1)
SELECT h.num_1, h.num_2, h.notedate, h.notedef, h.noteno, printf('%04d', COUNT(*) + 1), '',
       CASE h.notedef WHEN 'D' THEN '借' ELSE '貸' END, SUM(d.Moneys), '000', '', h.Cdate,
       '', '', '', 0, 0
FROM AcNOTH h JOIN AcNOTD d ON d.notedef = h.notedef AND d.noteno = h.noteno
WHERE h.notedate BETWEEN '20090101' AND '20091231' AND h.outcode = 0 AND h.notedef IN ('D', 'C')
GROUP BY h.notedef, h.noteno;
INSERT INTO AcBLCE (num_1, num_2, Years, Months, acyear, acmonth, Dmoney, debtno, Cmoney, creditno)
SELECT num_1, num_2, substr(notedate, 1, 4), substr(notedate, 5, 2), substr(notedate, 1, 4),
       substr(notedate, 5, 2),
       SUM(CASE DC WHEN '借' THEN Moneys ELSE 0 END), SUM(CASE DC WHEN '借' THEN 1 ELSE 0 END),
       SUM(CASE DC WHEN '貸' THEN Moneys ELSE 0 END), SUM(CASE DC WHEN '貸' THEN 1 ELSE 0 END)
FROM AcACC WHERE notedate BETWEEN '20090101' AND '20091231' AND notedef <> 'X'
GROUP BY num_1, num_2, substr(notedate, 1, 6);
INSERT INTO AcDEPT (deptno, num_1, num_2, Years, Months, acyear, acmonth, Dmoney, Cmoney)
SELECT deptno, num_1, num_2, substr(notedate, 1, 4), substr(notedate, 5, 2),
       substr(notedate, 1, 4), substr(notedate, 5, 2),
       SUM(CASE DC WHEN '借' THEN Moneys ELSE 0 END), SUM(CASE DC WHEN '貸' THEN Moneys ELSE 0 END)
FROM AcACC WHERE notedate BETWEEN '20090101' AND '20091231' AND notedef <> 'X'
GROUP BY deptno, num_1, num_2, substr(notedate, 1, 6);
COMMIT;"

# Wall-clock seconds of a command.
timed() { s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc; }
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

ours=""; bare=""
i=0
while [ "$i" -lt "$REPEAT" ]; do
    fresh ours
    t=$(LEDGORA_ENGINE_CONFIG="$WORK/ours/engine.ini" timed "$BUILD/bin/ledgora-cli" --user TAVRO \
        --password "$PASSWORD" --today 20091231 rebuild --from 20090101 --to 20091231)
    ours=$(min "$ours" "$t")
    fresh bare
    t=$(timed sh -c "printf '%s\n' \"\$1\" | sqlite3 '$WORK/bare/DB/Comp1/company.db'" sh "$BARE_SQL")
    bare=$(min "$bare" "$t")
    i=$((i + 1))
done
entries=$(sqlite3 "$WORK/gen/DB/Comp1/company.db" "SELECT COUNT(*) FROM AcACC")
vouchers=$(sqlite3 "$WORK/gen/DB/Comp1/company.db" "SELECT COUNT(*) FROM AcNOTH")
echo "rebuild of 2009 ($vouchers vouchers, $entries entries): ours $ours s, bare SQL $bare s," \
     "ratio $(echo "scale=2; $ours / $bare" | bc) (best of $REPEAT)"
echo "company kept in $WORK/gen ($(uname -m), $(nproc) cores, $(date -u +%Y-%m-%d))"
