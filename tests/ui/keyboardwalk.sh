#!/usr/bin/env bash
# keyboardwalk.sh: the main program from the keyboard alone, as a bookkeeper works it. Under
# Xvfb with openbox it signs in to a fresh demo installation, opens every side-bar entry of
# every sheet, runs every book and statement to its preview and closes it again, adds an
# ordinary user with one right (choosing the kind with the arrows), closes a year and takes the
# closing back; xdotool sends keys only (no mouse event at all). A screenshot of each step goes
# to OUT.
#
#   tests/ui/keyboardwalk.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to ./build, OUT_DIR to a new temporary folder (printed at the end). It
# stops with status 1 at the first step whose window does not come or does not go; the last
# screenshot shows where. KEYBOARDWALK_SECTIONS picks sections (default: "sheets users
# closing"); KEYBOARDWALK_PAUSE is the pause after each key (default 0.4 s). Every wait is for
# a window to come or go, up to a minute, so a loaded machine slows the walk without breaking
# it. Needs xvfb-run, openbox, xdotool and ImageMagick's import. Not run by ctest: it takes
# minutes and wants a window manager.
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
  cli=("$build/bin/ledgora-cli" --user TAVRO --password 1234)
  "$build/bin/ledgora-cli" init-installation "$home/demo" >/dev/null
  # Two vouchers of today, so that every book and statement has something to show.
  today=$(date +%Y%m%d)
  "${cli[@]}" voucher add --kind T --date "$today" --line 'D|1111|000|000|現銷|1000|' \
    --line 'C|4111|000|000|現銷|1000|' >/dev/null
  "${cli[@]}" voucher add --kind T --date "$today" --line 'D|5111|000|000|進貨|300|' \
    --line 'C|1111|000|000|進貨|300|' >/dev/null
  KEYBOARDWALK_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" \
    env LANG=C.UTF-8 "$0" "$build" "$out"
fi
cli=("$build/bin/ledgora-cli" --user TAVRO --password 1234)

pause=${KEYBOARDWALK_PAUSE:-0.4}
sections=${KEYBOARDWALK_SECTIONS:-sheets users closing}
step=0
openbox >/dev/null 2>&1 &
wm=$!
# A window mapped while the window manager is still starting may never be shown.
for _ in $(seq 1 240); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.25
done
"$build/bin/Ledgora" >"$out/ledgora.log" 2>&1 &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

shot() {
  step=$((step + 1))
  sleep 0.3 # the last key's repaint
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
fail() {
  shot "failed"
  echo "keyboardwalk: step $step: $1 (active: '$(active)')" >&2
  exit 1
}
# Waits until the active window's title matches (or, with "!", stops matching) the pattern,
# within $2 quarter-seconds.
wait_active() {
  local pattern=$1 limit=${2:-240} negate=
  if [ "${pattern:0:1}" = '!' ]; then negate=1 pattern=${pattern:1}; fi
  for _ in $(seq 1 "$limit"); do
    if active | grep -qE "$pattern"; then
      [ -z "$negate" ] && return 0
    else
      [ -n "$negate" ] && return 0
    fi
    sleep 0.25
  done
  fail "no window ${negate:+other than }like '$pattern'"
}

# --- Sign in ---
wait_active '指定作業公司' 480 # the first start on a loaded machine is slow
shot signin
key alt+1
type_text TAVRO
key Return
type_text 1234
key Return Return # Enter moves on to 確定, the second presses it
wait_active '^Ledgora 會計總帳系統$' # the welcome
shot welcome
key Return
main_title=' - \['
wait_active "$main_title"
shot main

back_to_main() { wait_active "$main_title"; }
# A message box or a window of its own comes; its title is anything but the main window's.
wait_box() { wait_active "!$main_title"; }
# Answers the message box that comes with `answer` (Return: its default).
answer() {
  local name=$1 answer=${2:-Return}
  wait_box
  shot "$name"
  key "$answer"
}

# A message (not provided yet, notices): Enter closes it.
notice() {
  answer "$1"
  back_to_main
}
# A docked window with no run of its own: it shows, then Ctrl+F4 closes its tab.
docked() {
  sleep 1
  shot "$1"
  key ctrl+F4
  back_to_main
}
# A docked window closed with its own 離開 key.
leaves() {
  sleep 1
  shot "$1"
  key "$2"
  back_to_main
}
# A docked window that may refuse its work with a message as it opens (the closing before the
# year is over, the period lock before last year is closed): the message is answered; the
# window, when it stays ($3 "stays"), then leaves with its own key.
refuses_or_leaves() {
  sleep 1.5
  if active | grep -qE "$main_title"; then
    leaves "$1" "$2"
    return
  fi
  notice "$1-refused"
  # After the message the keyboard is back in the docked window: its own key closes it.
  if [ "${3:-}" = stays ]; then leaves "$1" "$2"; fi
}
# A window of its own (modal or not): Escape, or its own key, closes it.
modal() {
  wait_box
  sleep 0.5
  shot "$1"
  key "${2:-Escape}"
  back_to_main
}
# A book or statement window: 確定 (Alt+O, or Enter on its last field), the paper question
# answered with Enter, the preview looked at and closed with Escape, then 離開 (Alt+X).
book() {
  local name=$1 run=${2:-alt+o} exit=${3:-alt+x}
  sleep 1
  shot "$name"
  key "$run"
  wait_box
  if active | grep -qE '紙張選擇'; then
    shot "$name-paper"
    key Return
    wait_active '!紙張選擇|'"$main_title"
  fi
  sleep 1
  shot "$name-preview"
  key Escape
  sleep 1.5 # back in the book window, docked or of its own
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

sheets() {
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
  open_entry 3 2; refuses_or_leaves closing alt+x stays
  open_entry 3 3; refuses_or_leaves period-lock alt+x stays
  # --- 票據管理, 資產管理: not provided yet; 經營管理 (the demo company has no budget to print) ---
  for row in 0 1 2 3 4; do open_entry 4 "$row"; notice "bills-$row"; done
  for row in 0 1 2; do open_entry 5 "$row"; notice "assets-$row"; done
  open_entry 6 0; leaves budgets alt+x
  open_entry 6 1; notice ratios
  open_entry 6 2; leaves budget-report alt+x
  # --- 帳簿管理 ---
  open_entry 7 0; book cashbook
  open_entry 7 1; book journal
  open_entry 7 2; book ledger
  open_entry 7 3; book voucher-book alt+p
  open_entry 7 4; leaves offsets alt+x
  # --- 報表編製 ---
  open_entry 8 0; book daylist
  open_entry 8 1; book trial-balance
  open_entry 8 2; book account-list
  open_entry 8 3; book income-statement
  open_entry 8 4; book balance-sheet
  open_entry 8 5; docked dashboard
  open_entry 8 6; leaves department-income alt+x
  open_entry 8 7; leaves project-income alt+x
  # --- 系統維護 ---
  open_entry 9 0; notice reprocess
  open_entry 9 1; answer backup-question; modal backup alt+c
  open_entry 9 2; answer restore-question; modal restore alt+c
  open_entry 9 3; notice reorganise
  open_entry 9 4; leaves data-deletion alt+x
  # --- 資料傳輸 ---
  for row in 0 1 2 3; do open_entry 0 "$row"; notice "transfer-$row"; done
  # --- 輔助說明 ---
  open_entry h 1; modal about
  open_entry h 2; modal help
  open_entry h 3; notice local-address
}

# 使用者資料設定: a new user is ordinary with no right; the arrows choose its kind within
# 使用區分, Enter moves on to the rights, Space ticks 基本檔案, Alt+S saves.
users() {
  open_entry 1 4
  sleep 1
  key alt+a
  type_text CLERK; key Return
  type_text 王小明; key Return
  key Return Return # 英文姓名, 職稱
  type_text pw; key Return
  shot user-new # the focus on 一般使用者, no right ticked
  key Up
  shot user-kind-system # 系統使用者 chosen: 成本設定 and 參數設定 open
  key Down
  shot user-kind-ordinary
  key Return space
  shot user-one-right
  key alt+s
  sleep 1
  if ! active | grep -qE "$main_title"; then answer user-saved-message; fi
  back_to_main
  shot user-saved
  key ctrl+F4
  back_to_main
}

# 結帳作業 closes last year (Alt+O, the question answered with its default 是), then
# 系統資料清除 takes the closing back: 結帳資料 chosen with Space, Alt+O, the question (default
# 否) answered 是 with Alt+Y, the closing message, and 否 to going on.
closing() {
  # Last year open again (as if its closing were still to come), so that it can be closed: the
  # closing window reads the parameters afresh when it opens.
  "${cli[@]}" param set NowY "$(($(date +%Y) - 1912))" >/dev/null
  open_entry 3 2
  sleep 1
  shot closing-window
  key alt+o
  answer closing-verified
  answer closing-done
  back_to_main
  shot closing-closed
  open_entry 9 4
  sleep 1
  shot deletion-window
  key space
  shot deletion-closing-data
  key alt+o
  answer deletion-question alt+y
  answer deletion-done
  answer deletion-go-on
  back_to_main
  shot deletion-closed
  key alt+x
  back_to_main
}

for section in $sections; do "$section"; done

shot end
echo "keyboardwalk: $step screenshots in $out"
