#!/usr/bin/env bash
# archive-throughput.sh: backup and restore throughput of the archive format against gzip.
# Generates about 1 GB of company-like files in /tmp once (tab-separated voucher records,
# which compress well, and one part in sixteen of random bytes, which do not), then times
#   backup:  archive_bench backup (level 1, the window's setting) against gzip -1 per file
#   restore: archive_bench restore                              against gzip -d per file
# and prints each ratio of throughputs (gzip's time / ours; the target is at least 0.80) by
# wall time and by CPU time, with our peak memory. Not part of CI.
# Usage: bench/archive-throughput.sh [BUILD_DIR]
#   BUILD_DIR defaults to build-archive; LEDGORA_BENCH_DIR (default /tmp/ledgora-archive-bench)
#   holds the data, LEDGORA_BENCH_MB (default 1024) its size.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-archive}
work=${LEDGORA_BENCH_DIR:-/tmp/ledgora-archive-bench}
size_mb=${LEDGORA_BENCH_MB:-1024}

cmake --build "$build" --target archive_bench >/dev/null
bench=$build/bench/archive_bench
data=$work/data

if [ ! -f "$work/.data-$size_mb" ]; then
    echo "generating $size_mb MB of data in $data ..."
    rm -rf "$data" "$work"/.data-*
    mkdir -p "$data"
    python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
random.seed(20231123)
words = ["現金", "銀行存款", "應收帳款", "進貨", "銷貨收入", "薪資支出", "租金支出", "文具用品",
         "旅費", "運費", "郵電費", "修繕費", "廣告費", "水電瓦斯費", "保險費", "交際費"]
lines = []
size = 0
serial = 0
while size < 30 * 2**20:
    serial += 1
    line = "%s\tT%08d\t%04d\t%s%d\t%s\t%d.%02d\t%s\n" % (
        "2023%02d%02d" % (random.randint(1, 12), random.randint(1, 28)), serial,
        random.randint(1, 40), random.choice("1234567"), random.randint(10000, 99999),
        random.choice(words) + " " + random.choice(words), random.randint(0, 9999999),
        random.randint(0, 99), random.choice(["借", "貸"]))
    lines.append(line)
    size += len(line.encode())
with open(os.path.join(work, "records.part"), "wb") as f:
    f.write("".join(lines).encode())
with open(os.path.join(work, "noise.part"), "wb") as f:
    f.write(os.urandom(8 * 2**20))
PY
    # deflate sees 32 KiB back at most, so repeating 30 MB blocks costs it as much as new data.
    count=$(( size_mb / 128 ))
    for i in $(seq -w 1 "$count"); do
        cat "$work/records.part" "$work/records.part" "$work/records.part" "$work/records.part" \
            "$work/noise.part" > "$data/ac$i.db"
    done
    touch "$work/.data-$size_mb"
fi
bytes=$(du -sb "$data" | cut -f1)
echo "data: $(ls "$data" | wc -l) files, $bytes bytes"

TIMEFORMAT='%R %U %S'
timed() { # prints "wall cpu" of the command
    local t
    t=$({ time "$@" >/dev/null; } 2>&1 | tail -1)
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$t"
}
gzip_backup() {
    rm -rf "$work/gz" && mkdir -p "$work/gz"
    for f in "$data"/*; do gzip -1 -c "$f" > "$work/gz/$(basename "$f").gz"; done
}
gzip_restore() {
    rm -rf "$work/gunzipped" && mkdir -p "$work/gunzipped"
    for f in "$work"/gz/*.gz; do gzip -d -c "$f" > "$work/gunzipped/$(basename "$f" .gz)"; done
}

read -r gz_b_wall gz_b_cpu < <(timed gzip_backup)
rm -f "$work/archive.bck"
read -r our_b_wall our_b_cpu _ _ our_b_rss < <("$bench" backup "$data" "$work/archive.bck")
read -r gz_r_wall gz_r_cpu < <(timed gzip_restore)
rm -rf "$work/restored"
read -r our_r_wall our_r_cpu _ _ our_r_rss < <("$bench" restore "$work/archive.bck" "$work/restored")

for f in "$data"/*; do cmp -s "$f" "$work/restored/$(basename "$f")" || { echo "MISMATCH $f"; exit 1; }; done

ratio() { awk -v g="$1" -v o="$2" 'BEGIN { printf "%.2f", g / o }'; }
printf '%-8s %10s %10s %10s %10s %8s %8s %10s\n' "" "ours s" "gzip s" "ours cpu" "gzip cpu" \
    "wall" "cpu" "peak KiB"
printf '%-8s %10s %10s %10s %10s %8s %8s %10s\n' backup "$our_b_wall" "$gz_b_wall" "$our_b_cpu" \
    "$gz_b_cpu" "$(ratio "$gz_b_wall" "$our_b_wall")" "$(ratio "$gz_b_cpu" "$our_b_cpu")" "$our_b_rss"
printf '%-8s %10s %10s %10s %10s %8s %8s %10s\n' restore "$our_r_wall" "$gz_r_wall" "$our_r_cpu" \
    "$gz_r_cpu" "$(ratio "$gz_r_wall" "$our_r_wall")" "$(ratio "$gz_r_cpu" "$our_r_cpu")" "$our_r_rss"
echo "archive: $(stat -c %s "$work/archive.bck") bytes; gzip -1: $(du -cb "$work"/gz/*.gz | tail -1 | cut -f1) bytes"
echo "ratios are throughput relative to gzip (gzip time / our time); the target is >= 0.80"
