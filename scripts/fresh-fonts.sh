#!/usr/bin/env bash
# Writes a fontconfig configuration that shows only the fonts of the packages scripts/install-deps.sh
# lists, as a fresh machine has them, and prints its path. With FONTCONFIG_FILE set to it, the
# tests see no font that some other package put on this machine.
# Usage: fresh-fonts.sh <folder>   (the folder is made; its links and cache are replaced)
set -euo pipefail
folder=${1:?a folder for the configuration, its font links and its cache}
here=$(cd "$(dirname "$0")" && pwd)
# Defines the package lists only; the script changes nothing when sourced.
# shellcheck source=install-deps.sh
source "$here/install-deps.sh"

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
rm -rf "$folder/fonts" "$folder/cache"
mkdir -p "$folder/fonts" "$folder/cache"
dirs=""
for package in "${MAIN_PKGS[@]}" "${BACKPORT_PKGS[@]}"; do
    # Links to the package's own font files in the system's font folders (fontconfig looks
    # nowhere else), one folder a package: a system font folder may hold other packages' files too.
    files=$(dpkg-query -L "$package" 2>/dev/null | grep -E '^/usr/share/fonts/.*\.(ttf|ttc|otf|pfb|pcf\.gz)$' || true)
    [ -n "$files" ] || continue
    mkdir -p "$folder/fonts/$package"
    while read -r file; do
        [ -f "$file" ] && ln -sf "$file" "$folder/fonts/$package/"
    done <<<"$files"
    dirs+="  <dir>$folder/fonts/$package</dir>"$'\n'
done

cat >"$folder/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
$dirs  <cachedir>$folder/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
echo "$folder/fonts.conf"
