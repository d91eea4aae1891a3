#!/usr/bin/env bash
# keyboardwalk.sh: the main program from the keyboard alone, as a bookkeeper works it. Under
# Xvfb with openbox it signs in to a fresh demo installation, opens every side-bar entry of
# every sheet, runs every book and statement to its preview and closes it again; xdotool sends
# keys only (no mouse event at all). A screenshot of each step goes to OUT.
#
#   tests/ui/keyboardwalk.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to ./build, OUT_DIR to a new temporary folder (printed at the end). It
# stops with status 1 at the first step whose window does not come or does not go; the last
# screenshot shows where. Needs xvfb-run, openbox, xdotool and ImageMagick's import. Not run by
# ctest: window managers under Xvfb are too slow to time reliably on a loaded machine.
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$(mktemp -d /tmp/keyboardwalk.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${KEYBOARDWALK_INSIDE:-}" ]; then
  # A home of its own: the demo installation, its registry and the settings stay in it.
  home=$(mktemp -d /tmp/keyboardwalk-home.XXXXXX)
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
  "$build/bin/ledgora-cli" init-installation "$home/demo" >/dev/null
  KEYBOARDWALK_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" \
    env LANG=C.UTF-8 "$0" "$build" "$out"
fi

pause=${KEYBOARDWALK_PAUSE:-0.6}
step=0
openbox >/dev/null 2>&1 &
wm=$!
"$build/bin/Ledgora" >"$out/ledgora.log" 2>&1 &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

shot() {
  step=$((step + 1))
  import -window root "$out/$(printf '%03d' "$step")-$1.png"
}
key() {
  xdotool key --clearmodifiers "$@"
  sleep "$pause"
}
type_text() {
  xdotool type --delay 60 "$1"
  sleep "$pause"
}
active() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
# Waits until the active window's title matches the pattern (within $2 quarter-seconds).
wait_active() {
  for _ in $(seq 1 "${2:-40}"); do
    if active | grep -qE "$1"; then return 0; fi
    sleep 0.25
  done
  shot "missing"
  echo "keyboardwalk: step $step: no window like '$1' (active: '$(active)')" >&2
  exit 1
}
fail() {
  shot "failed"
  echo "keyboardwalk: step $step: $1" >&2
  exit 1
}

# --- Sign in ---
wait_active '.' 240 # the first start on a loaded machine is slow
shot signin
key alt+1
type_text TAVRO
key Return
type_text 1234
key Return Return
wait_active '會計系統' 240
shot main

main_title='會計系統'
back_to_main() {
  wait_active "$main_title"
}

# A message (not provided yet, notices): Enter closes it.
notice() {
  sleep 0.5
  shot "$1"
  key Return
  back_to_main
}
# A docked window with no run of its own: it shows, then Ctrl+F4 closes its tab.
docked() {
  sleep 1
  shot "$1"
  key ctrl+F4
  back_to_main
}
# A window closed with its own 離開 key.
leaves() {
  sleep 1
  shot "$1"
  key "$2"
  back_to_main
}
# A modal window: Escape closes it.
modal() {
  sleep 1
  shot "$1"
  key Escape
  back_to_main
}
# A book or statement window: 確定 (Alt+O, or Enter on its last field), the paper question
# answered with Enter, the preview looked at and closed with Escape, then 離開 (Alt+X).
book() {
  local name=$1 run=${2:-alt+o} exit=${3:-alt+x}
  sleep 1
  shot "$name"
  key "$run"
  sleep 0.5
  # The paper question (when the window asks it) takes the default paper.
  if ! active | grep -qE '預覽|Preview|列印'; then
    shot "$name-paper"
    key Return
  fi
  sleep 1.5
  shot "$name-preview"
  active | grep -qE "$main_title" && fail "$name: no preview came"
  key Escape
  sleep 0.5
  shot "$name-closed-preview"
  key "$exit"
  back_to_main
}

# Opens entry `row` (0-based) of the sheet reached with alt+`sheet`.
open_entry() {
  local sheet=$1 row=$2
  key "alt+$sheet"
  key Home
  for _ in $(seq 1 "$row"); do key Down; done
  key Return
}

# --- 系統設定 ---
open_entry 1 0; docked company
open_entry 1 1; notice path-switch
open_entry 1 2; modal parameters
open_entry 1 3; modal password
open_entry 1 4; docked users
# --- 基本檔案 ---
open_entry 2 0; leaves departments alt+x
open_entry 2 1; leaves projects alt+x
# --- 會計作業 ---
open_entry 3 0; docked accounts
open_entry 3 1; docked vouchers
open_entry 3 2; leaves closing alt+x
open_entry 3 3; leaves period-lock alt+x
# --- 票據管理, 資產管理: not provided yet ---
for row in 0 1 2 3 4; do open_entry 4 "$row"; notice "bills-$row"; done
for row in 0 1 2; do open_entry 5 "$row"; notice "assets-$row"; done
# --- 經營管理 (the demo company has no budget to print) ---
open_entry 6 0; leaves budgets alt+x
open_entry 6 1; notice ratios
open_entry 6 2; leaves budget-report alt+x
# --- 帳簿管理 ---
open_entry 7 0; book cashbook
open_entry 7 1; book journal
open_entry 7 2; book ledger
open_entry 7 3; book voucher-book alt+p
open_entry 7 4; notice offsets
# --- 報表編製 ---
open_entry 8 0; book daylist
open_entry 8 1; book trial-balance
open_entry 8 2; book account-list
open_entry 8 3; book income-statement
open_entry 8 4; book balance-sheet
open_entry 8 5; notice department-income
open_entry 8 6; notice project-income
# --- 系統維護 ---
open_entry 9 0; notice reprocess
open_entry 9 3; notice reorganise
open_entry 9 4; leaves data-deletion alt+x
# --- 資料傳輸 ---
for row in 0 1 2 3; do open_entry 0 "$row"; notice "transfer-$row"; done
# --- 輔助說明 ---
open_entry h 1; modal about
open_entry h 3; notice local-address

shot end
echo "keyboardwalk: $step screenshots in $out"
