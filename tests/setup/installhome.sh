#!/usr/bin/env bash
# Installs with the real installer into a throw-away home and removes it again:
#   installhome.sh BUILD_BIN_DIR
# The installed ledgora-cli signs in to the installed company; the menu and desktop entries
# exist as .desktop files; "uninstall --no" removes nothing, "uninstall --yes" every trace but the company data it keeps.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
unset LEDGORA_ENGINE_CONFIG XDG_DESKTOP_DIR
mkdir -p "$HOME"
fail() { echo "installhome: $*" >&2; exit 1; }
snapshot() { (cd "$HOME" && find . -path ./.cache -prune -o -type f ! -name 'registry-*.ini' -print | sort); }

before=$(snapshot)
"$bin/setup" --unattended "$HOME" >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; fail "setup failed"; }
grep -q '^安裝完成$' "$work/setup.log" || fail "no 安裝完成 in the log"
inst=$HOME/Ledgora
for f in Ledgora update reprocess Velmic ledgora-cli uninstall; do
  [ -x "$inst/$f" ] || fail "$f is not installed as a program"
done
[ -f "$inst/SysData/system.db" ] && [ -f "$inst/DB/Comp1/company.db" ] && [ -f "$inst/Temp/work.db" ] \
  || fail "the databases are missing"
[ -f "$inst/Help/index.html" ] || fail "the help pages are missing"
menu=$XDG_DATA_HOME/applications/Ledgora
for link in Ledgora 資料庫更新 資料驗算 部門更新 輔助說明 "移除 Ledgora"; do
  [ -f "$menu/$link.desktop" ] || fail "no menu entry $link"
done
grep -q "^Exec=$inst/Ledgora$" "$menu/Ledgora.desktop" || fail "the menu entry does not start Ledgora"
[ -f "$HOME/Desktop/Ledgora.desktop" ] || fail "no desktop link"
grep -q "^Path=$inst/SysData$" "$XDG_CONFIG_HOME/ledgora/engine.ini" || fail "AccSysData is not registered"

who=$(cd "$work" && "$inst/ledgora-cli" --user TAVRO --password 1234 whoami 2>&1) || fail "sign-in failed: $who"
echo "$who" | grep -q AC001 || fail "whoami: $who"

"$inst/uninstall" --no >"$work/no.log" 2>&1 || fail "uninstall --no failed"
[ -x "$inst/Ledgora" ] && [ -f "$menu/Ledgora.desktop" ] || fail "answering no removed something"

"$inst/uninstall" --yes >"$work/yes.log" 2>&1 || { cat "$work/yes.log"; fail "uninstall --yes failed"; }
grep -q '^移除完成$' "$work/yes.log" || fail "no 移除完成 in the log"
# --yes answers the question whether to keep the company data with yes as well: DB and SysData
# stay, and nothing else of the installation folder.
left=$(cd "$inst" && ls -A | sort | tr '\n' ' ')
[ "$left" = "DB SysData " ] || fail "left in the installation folder: $left"
rm -rf "$inst"
[ ! -e "$menu" ] || fail "the programs-menu folder is still there"
after=$(snapshot)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "traces left"; }
if grep -rqi 'ledgora' "$XDG_CONFIG_HOME"/Ledgora/registry-*.ini "$XDG_CONFIG_HOME"/ledgora/registry-*.ini 2>/dev/null; then
  fail "registry keys left"
fi
echo "installhome: installed, signed in, removed"
