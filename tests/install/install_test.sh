#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout: the program finds its
# packages with no flag and plays the lion to its saved picture; the desktop entry and the
# AppStream metadata pass their validators; the icon is there at every size.
# Usage: install_test.sh CMAKE BUILD_DIR ROAD_SCRIPT
set -euo pipefail
cmake="$1" build="$2" road="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix/usr" >/dev/null
id=org.petcare.PetCareTrio
share="$prefix/usr/share"

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/petcare share/petcare/launcher.pkg share/petcare/113.pkg \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/doc/petcare/copyright; do
    [ -e "$prefix/usr/$f" ] || fail "$f not installed"
done
for size in 48 64 128 256 512; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -e "$png" ] || fail "no ${size}px icon"
    # The PNG header's width and height, big-endian at bytes 16..23.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "${size}px icon is $dims"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -qx 'Categories=Game;KidsGame;' "$share/applications/$id.desktop" || fail "categories"
grep -qx 'Terminal=false' "$share/applications/$id.desktop" || fail "terminal"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"; fail "metainfo"; }

# The installed program, from elsewhere, with nothing pointing it at its packages.
cd "$prefix"
env -u PETCARE_PACKAGES PETCARE_SYSTEM_SETTINGS=/nonexistent HOME="$prefix" XDG_CONFIG_HOME= \
    "$prefix/usr/bin/petcare" --headless --seed 10 --size 800x550 --script "$road" >road.out ||
    fail "the installed program on the lion road: $(tail -n 3 road.out)"
[ -s "$prefix/Tesmuir.jpg" ] || fail "the road's picture was not saved"
# The menu entry's command is the installed program.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/$id.desktop")
[ -n "$exec_line" ] || fail "no Exec line"
echo "wait 100" | env PATH="$prefix/usr/bin:/usr/bin:/bin" PETCARE_SYSTEM_SETTINGS=/nonexistent \
    HOME="$prefix" $exec_line --headless >/dev/null || fail "the menu entry's command '$exec_line'"
[ -f "$prefix/usr/share/petcare/icon.png" ] || fail "no window icon"
echo "install layout ok"
