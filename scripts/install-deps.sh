#!/usr/bin/env bash
# Installs every Debian package that Veltrano's build, program and tests need, and only those
# that are missing. Safe to run again. Works as root, or through sudo for another user.
set -euo pipefail

say() { printf 'install-deps: %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    fail "not root and sudo is not available; run this script as root"
fi

[ -r /etc/os-release ] && . /etc/os-release
[ "${VERSION_CODENAME:-}" = "bookworm" ] || say "warning: written for Debian 12 (bookworm), found '${VERSION_CODENAME:-unknown}'"

# Packages from the main suite.
MAIN_PKGS=(g++ cmake ninja-build pkg-config qt6-base-dev libsodium-dev googletest libgtest-dev libgmock-dev
           libbenchmark-dev fonts-liberation fonts-dejavu-core xvfb xauth poppler-utils)
# SQLCipher 4.6 comes from bookworm-backports (the bookworm build is 3.4 and lacks what we need).
BACKPORT_PKGS=(libsqlcipher-dev sqlcipher)

missing() {
    local p out=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || out+=("$p")
    done
    printf '%s\n' "${out[@]}"
}

sqlcipher_ok() {
    # The backports build is 4.6 or newer.
    local v
    v=$(dpkg-query -W -f='${Version}' libsqlcipher-dev 2>/dev/null) || return 1
    dpkg --compare-versions "$v" ge 4.6
}

BP_LIST=/etc/apt/sources.list.d/veltrano-backports.sources

enable_backports() {
    if grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then
        return 0
    fi
    # Derive the backports entry from the machine's own Debian source, so no archive host is
    # written here: the first deb822 stanza, or the first one-line entry, that serves 'bookworm'.
    local uri="" signed=""
    if [ -r /etc/apt/sources.list.d/debian.sources ]; then
        read -r uri signed < <(awk '
            BEGIN { RS=""; FS="\n" }
            {
                u=""; s=""; ok=0
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^URIs:/)      { sub(/^URIs:[ \t]*/, "", $i); split($i, a, /[ \t]+/); u = a[1] }
                    if ($i ~ /^Suites:/)    { if ($i ~ /(^|[ \t])bookworm([ \t]|$)/) ok = 1 }
                    if ($i ~ /^Signed-By:/) { sub(/^Signed-By:[ \t]*/, "", $i); s = $i }
                }
                if (ok && u != "") { print u, (s == "" ? "-" : s); exit }
            }' /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$uri" ] && [ -r /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
    fi
    [ -n "$uri" ] || fail "no Debian 'bookworm' source entry found to derive bookworm-backports from"
    say "enabling bookworm-backports from the existing source entry"
    {
        echo "Types: deb"
        echo "URIs: $uri"
        echo "Suites: bookworm-backports"
        echo "Components: main"
        if [ -n "$signed" ] && [ "$signed" != "-" ]; then echo "Signed-By: $signed"; fi
    } | "${SUDO[@]}" tee "$BP_LIST" >/dev/null
    APT_UPDATED=0
}

APT_UPDATED=0
apt_update() {
    if [ "$APT_UPDATED" -eq 0 ]; then
        say "apt-get update"
        "${SUDO[@]}" apt-get update -qq || fail "apt-get update"
        APT_UPDATED=1
    fi
}

export DEBIAN_FRONTEND=noninteractive
mapfile -t need_main < <(missing "${MAIN_PKGS[@]}" | sed '/^$/d')
need_bp=0
sqlcipher_ok && [ -z "$(missing "${BACKPORT_PKGS[@]}" | sed '/^$/d')" ] || need_bp=1

if [ "${#need_main[@]}" -eq 0 ] && [ "$need_bp" -eq 0 ]; then
    say "all packages present"
    exit 0
fi

if [ "$need_bp" -eq 1 ]; then
    enable_backports
fi
apt_update
if [ "${#need_main[@]}" -gt 0 ]; then
    say "installing: ${need_main[*]}"
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${need_main[@]}" || fail "apt-get install ${need_main[*]}"
fi
if [ "$need_bp" -eq 1 ]; then
    say "installing from bookworm-backports: ${BACKPORT_PKGS[*]}"
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends -t bookworm-backports "${BACKPORT_PKGS[@]}" \
        || fail "apt-get install -t bookworm-backports ${BACKPORT_PKGS[*]}"
    sqlcipher_ok || fail "libsqlcipher-dev is older than 4.6 after install"
fi
say "done"
