#!/usr/bin/env bash
# The README's run command on a fresh machine without a display, in a throw-away home:
#   runhome.sh SOURCE_DIR BUILD_DIR
# scripts/run (without building) lays down the demo installation and registers its aliases,
# ledgora-cli signs in to it, and the main program starts and keeps running.
set -euo pipefail
src=$1
build=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
unset LEDGORA_ENGINE_CONFIG LEDGORA_DEMO_DIR DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
fail() { echo "runhome: $*" >&2; cat "$work/run.log" >&2 2>/dev/null || true; exit 1; }

LEDGORA_SKIP_BUILD=1 LEDGORA_BUILD_DIR=$build QT_QPA_PLATFORM=offscreen \
  "$src/scripts/run" >"$work/run.log" 2>&1 &
pid=$!
demo=$HOME/.local/share/ledgora/demo
for _ in $(seq 1 100); do
  [ -f "$demo/SysData/system.db" ] && [ -f "$XDG_CONFIG_HOME/ledgora/engine.ini" ] && break
  kill -0 "$pid" 2>/dev/null || fail "scripts/run ended early"
  sleep 0.2
done
[ -f "$demo/SysData/system.db" ] && [ -f "$demo/DB/Comp1/company.db" ] && [ -f "$demo/Temp/work.db" ] \
  || fail "the demo installation is missing"
grep -q "^Path=$demo/SysData$" "$XDG_CONFIG_HOME/ledgora/engine.ini" || fail "AccSysData is not registered"

who=$(cd "$work" && "$build/bin/ledgora-cli" --user TAVRO --password 1234 whoami 2>&1) || fail "sign-in failed: $who"
echo "$who" | grep -q AC001 || fail "whoami: $who"

# The program is up: still running a few seconds on, with no engine error on its output.
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program did not keep running"
! grep -q '指定作業公司時發生錯誤' "$work/run.log" || fail "an engine error at start-up"
echo "runhome: demo laid down, signed in, program started"
