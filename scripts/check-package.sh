#!/usr/bin/env bash
# Builds the Debian package from a release build directory and checks it as a user
# would meet it: its contents, Debian's package checker, the manual page, and the
# installed program starting on the installed examples.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$build"
rm -f veltrix_*.deb
cpack -G DEB >/dev/null
deb=$(ls veltrix_*.deb)
echo "-- $deb"

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/veltrix ./usr/share/man/man1/veltrix.1.gz \
  ./usr/share/applications/veltrix.desktop ./usr/share/icons/hicolor/64x64/apps/veltrix.png \
  ./usr/share/veltrix/examples/TITRHCL.PHA ./usr/share/veltrix/examples/VEL-DAT.dat \
  ./usr/share/doc/veltrix/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q libc6 || { echo "no computed dependencies"; exit 1; }

lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error --tag-display-limit 0 "$deb" >/dev/null 2>&1

scratch=$(mktemp -d)
trap 'tmux kill-session -t veltrix-package-check 2>/dev/null || true; rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
installed="$scratch/root/usr/bin/veltrix"
"$installed" --version | grep -q '^veltrix ' || { echo "installed veltrix --version failed"; exit 1; }

# The manual page renders without warnings and names every option of --help.
warnings=$(zcat "$scratch/root/usr/share/man/man1/veltrix.1.gz" | groff -ww -man -Tutf8 -z 2>&1)
[[ -z "$warnings" ]] || { echo "manual page warnings: $warnings"; exit 1; }
page=$(zcat "$scratch/root/usr/share/man/man1/veltrix.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT EXAMPLES "EXIT STATUS"; do
  grep -q "^$section" <<<"$page" || { echo "manual page lacks $section"; exit 1; }
done
for option in $("$installed" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page" || { echo "manual page lacks $option"; exit 1; }
done

# The installed program starts in a terminal on a copy of the installed examples.
cp -r "$scratch/root/usr/share/veltrix/examples" "$scratch/work"
tmux -u new-session -d -s veltrix-package-check -x 80 -y 25 -c "$scratch/work" "$installed"
for _ in $(seq 50); do
  if tmux capture-pane -p -t veltrix-package-check 2>/dev/null | grep -q 'Datei.*Graphik'; then
    echo "-- package sound: lintian, manual page, installed program starts"
    exit 0
  fi
  sleep 0.2
done
echo "the installed program did not show its menu"
tmux capture-pane -p -t veltrix-package-check || true
exit 1
