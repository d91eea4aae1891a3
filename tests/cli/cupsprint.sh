#!/usr/bin/env bash
# A trial balance printed with --printer on a real CUPS queue arrives as a PDF with the page
# count of the one --out FILE.pdf writes:
#   cupsprint.sh BUILD_BIN_DIR
# A private cupsd (its own folders and socket, so the machine's print service is not touched)
# gets a cups-pdf queue. Where no CUPS can be started the test skips (exit 77) saying why.
set -euo pipefail
bin=$1
skip() { echo "cupsprint: skipped: $*"; exit 77; }
fail() { echo "cupsprint: $*" >&2; exit 1; }

for tool in cupsd lpadmin lp lpstat pdfinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (cups, cups-client, poppler-utils)"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -e "$backend" ] && [ -e "$ppd" ] || skip "no cups-pdf queue driver (printer-driver-cups-pdf)"
[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend runs only under a cupsd started as root"

work=$(mktemp -d /tmp/cupsprint.XXXXXX)
cupsd_pid=
cleanup() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{conf,spool/tmp,cache,state,log,run,home}
chmod 1777 "$work/spool/tmp"
cat >"$work/conf/cupsd.conf" <<CONF
Listen $work/run/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/spool/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
CONF
cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$work/run/cups.sock
for _ in $(seq 1 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.2; done
lpstat -r >/dev/null 2>&1 || skip "cupsd did not start: $(cat "$work"/log/* 2>/dev/null | tail -3)"
queue=LedgoraPdf$$
lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || skip "cannot add a cups-pdf queue"

# cups-pdf writes a job into the job owner's folder: "Out" of its configuration, ${HOME}/PDF
# by default, HOME being the owner's home in the password database.
owner_home=$(getent passwd "$(id -un)" | cut -d: -f6)
jobs=$(awk '$1 == "Out" { print $2 }' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
jobs=${jobs:-'${HOME}/PDF'}
jobs=${jobs//'${HOME}'/$owner_home}
mkdir -p "$jobs"
before=$(ls "$jobs")

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config LEDGORA_ENGINE_CONFIG=$work/engine.ini
cli() { "$bin/ledgora-cli" --today 20240320 "$@"; }
cli init-installation "$work/inst" >/dev/null
signed=(--user TAVRO --password 1234)
cli "${signed[@]}" voucher add --kind D --date 20240315 --line '|4111|000||貨款|300' >/dev/null
report=(report trial-balance --from 202403 --to 202403)
cli "${signed[@]}" "${report[@]}" --out "$work/tb.pdf" || fail "no PDF written"
cli "${signed[@]}" "${report[@]}" --printer "$queue" --copies 1 || fail "printing failed"

# The job goes through the queue and cups-pdf into its folder.
printed=
for _ in $(seq 1 150); do
  printed=$(comm -13 <(echo "$before") <(ls "$jobs") | head -1)
  if [ -n "$printed" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then break; fi
  sleep 0.2
done
[ -n "$printed" ] || fail "no job arrived in $jobs: $(lpstat -W completed -o "$queue" 2>&1 | tail -1)"
trap 'rm -f "$jobs/$printed"; cleanup' EXIT
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
want=$(pages "$work/tb.pdf")
got=$(pages "$jobs/$printed")
[ "$want" = "$got" ] || fail "the printed job has $got pages, the PDF $want"

# A queue that does not exist is the spooler's refusal, exit 1.
if cli "${signed[@]}" "${report[@]}" --printer NoSuchQueue$$ 2>"$work/err"; then
  fail "printing on a missing queue succeeded"
fi
grep -q '無法列印: NoSuchQueue' "$work/err" || fail "no message for a missing queue: $(cat "$work/err")"
echo "cupsprint: the printed trial balance has the PDF's $want page(s)"
