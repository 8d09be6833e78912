#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian, the desktop entry, the AppStream metadata and
# the MIME definition, then installs it with apt-get, runs the installed program and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh lintian desktop-file-utils appstream shared-mime-info
bash scripts/package.sh
debs=(build/orvanta_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found: ${debs[*]}" >&2; exit 1; }
deb="${debs[0]}"

dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
lintian --fail-on error,warning --display-info "$deb"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# update-mime-database reports a faulty definition but still exits with 0.
mime_errors="$(XDG_DATA_DIRS="$root/usr/share" update-mime-database "$root/usr/share/mime" 2>&1)"
[ -z "$mime_errors" ] || { echo "$mime_errors" >&2; exit 1; }
grep -qx 'application/x-nes-rom:\*\.nes' <(cut -d: -f2- "$root/usr/share/mime/globs2")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed_before=false
dpkg-query -W -f='${Status}' orvanta 2>/dev/null | grep -q 'install ok installed' &&
    installed_before=true
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb"
version="$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/orvanta --version)"
echo "installed: $version"
[ "$version" = "Orvanta $(dpkg-deb -f "$deb" Version)" ]
test -f /usr/share/man/man1/orvanta.1.gz
/usr/bin/orvanta-cli --version
test -f /usr/share/man/man1/orvanta-cli.1.gz
$installed_before || DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq orvanta
