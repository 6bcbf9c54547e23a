#!/usr/bin/env bash
# Builds the Debian package in a build folder (default: build), checks its desktop entry, metainfo,
# MIME definition and manual pages, installs it with apt, tries the installed programs the way the
# menu starts them, and removes it again (--keep leaves it installed). Needs root or sudo.
set -euo pipefail
keep=0
build=build
for arg in "$@"; do
  case $arg in
    --keep) keep=1 ;;
    *) build=$arg ;;
  esac
done
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -f "$build"/tavrik-sequencer_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
deb=$(echo "$build"/tavrik-sequencer_*.deb)
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"
echo "depends: $(dpkg-deb -f "$deb" Depends)"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/org.tavrik.Sequencer.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/org.tavrik.Sequencer.metainfo.xml >/dev/null
mkdir -p "$work/mime/packages"
cp "$root"/usr/share/mime/packages/tavrik-sequencer.xml "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null  # it only warns that the folder is not searched
grep -q '^50:application/x-tavrik-sequence:\*\.seq$' "$work/mime/globs2"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
echo "desktop entry, metainfo, MIME definition and manual pages check out"

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install --reinstall -y -qq "$deb" >/dev/null 2>&1 ||
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install --reinstall -y "$deb"
[ "$(/usr/bin/tavrik-seq --version)" = "tavrik-seq $(dpkg-deb -f "$deb" Version)" ]
[ "$(env -u DISPLAY /usr/bin/tavrik-sequencer --version)" = "tavrik-sequencer $(dpkg-deb -f "$deb" Version)" ]
man -w tavrik-sequencer tavrik-seq >/dev/null
# The chart module, where the installed program looks for it, with every library it needs.
module=/usr/lib/tavrik-sequencer/tavrik-chart.so
[ -f "$module" ] || { echo "the chart module is not at $module"; exit 1; }
! ldd "$module" | grep 'not found' || { echo "the chart module misses libraries"; exit 1; }
# The desktop's caches are refreshed by the dpkg triggers of the packages that own them.
if [ -x /usr/bin/update-mime-database ]; then
  grep -q 'application/x-tavrik-sequence:\*\.seq' /usr/share/mime/globs2
fi
if [ -x /usr/bin/update-desktop-database ]; then
  grep -q '^application/x-tavrik-sequence=org.tavrik.Sequencer.desktop' /usr/share/applications/mimeinfo.cache
fi

# Start it as the menu does for a double-clicked file (the Exec line, %f given the file), in a
# fresh home so the settings go to the user's configuration folder.
home=$work/home
mkdir -p "$home"
echo '{"sequences":[{"name":"Walk","description":"","spare":[0,0,0,0,0],"steps":[]}]}' |
  /usr/bin/tavrik-seq build - "$home/walk.seq"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
command=${exec_line//%f/$home/walk.seq}
set +e
(cd "$home" && HOME=$home XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen timeout 3 $command 2>/dev/null)
status=$?
set -e
[ $status -eq 124 ] || { echo "the installed program ended early with status $status"; exit 1; }
echo "installed: '$exec_line' starts and keeps running with a file"

if [ $keep -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq tavrik-sequencer >/dev/null
  echo "removed again"
fi
