#!/usr/bin/env bash
# Checks the Debian package: its control file, its contents, and a first start from the
# package unpacked into a throw-away root: the program starts (at its first-run window),
# ledgora-cli names init-installation, and an installation it lays down signs in.
#   checkdeb.sh ledgora_<version>_<arch>.deb
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "checkdeb: $*" >&2; exit 1; }

dpkg-deb -f "$deb" Package | grep -qx ledgora || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite qt6-qpa-plugins libxlsxwriter \
            fonts-arphic-uming fonts-arphic-ukai fonts-noto-cjk qt6-translations-l10n; do
  echo "$depends" | grep -q "$need" || fail "Depends lacks $need: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/Ledgora ./usr/bin/ledgora-cli ./usr/bin/update ./usr/bin/reprocess \
            ./usr/bin/Velmic ./usr/share/applications/ledgora.desktop \
            ./usr/share/icons/hicolor/128x128/apps/ledgora.png \
            ./usr/share/ledgora/help/index.html; do
  echo "$contents" | grep -qx "$path" || fail "missing $path"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
unset LEDGORA_ENGINE_CONFIG
mkdir -p "$HOME"
grep -qx 'Exec=Ledgora' "$root/usr/share/applications/ledgora.desktop" || fail "the menu entry"
# The first start waits at the first-run window: still running after a few seconds.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/Ledgora" >"$work/first.log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { cat "$work/first.log" >&2; fail "the program ended at its first start"; }
kill "$pid"
msg=$(cd "$work" && "$root/usr/bin/ledgora-cli" --user TAVRO --password 1234 whoami 2>&1) \
  && fail "whoami without an installation succeeded"
echo "$msg" | grep -q init-installation || fail "no init-installation in: $msg"
"$root/usr/bin/ledgora-cli" init-installation "$XDG_DATA_HOME/ledgora/demo" >/dev/null \
  || fail "init-installation failed"
who=$(cd "$work" && "$root/usr/bin/ledgora-cli" --user TAVRO --password 1234 whoami 2>&1) \
  || fail "sign-in failed: $who"
echo "$who" | grep -q AC001 || fail "whoami: $who"
echo "checkdeb: $deb is sound"
