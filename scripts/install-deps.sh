#!/usr/bin/env bash
# Installs every Debian package that Veltrano's build, program and tests need, and only those
# that are missing. Safe to run again. Works as root, or through sudo for another user. Every run
# ends with "done", "all packages present" or a line that starts with "FAILED:".
#
# Sourced (as its test does), it only defines its functions and changes nothing.
set -Eeuo pipefail

say() { printf 'install-deps: %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

SUDO=()
# Packages from the main suite. ICU splits text into the letters a reader sees (grapheme clusters).
# fonts-liberation gives the reports Arial's metrics. fonts-wqy-microhei is the smallest font
# package for both Chinese and Japanese (1.6 MB to fetch): the tests that print CJK group names
# into PDF files and read them back need it, as neither font package before it has those letters.
# The window managers (twm, openbox) and Xlib's headers are for the test that looks at the
# windows' frames under a real window manager; twm needs the X server's own fonts for its title
# bars (without them it ends at once).
MAIN_PKGS=(g++ cmake ninja-build pkg-config qt6-base-dev libsodium-dev libicu-dev googletest libgtest-dev libgmock-dev
           libbenchmark-dev fonts-liberation fonts-dejavu-core fonts-wqy-microhei xvfb xauth poppler-utils ccache
           twm openbox libx11-dev xfonts-base xfonts-75dpi)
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

APT_DIR=/etc/apt
BP_LIST=$APT_DIR/sources.list.d/veltrano-backports.sources

# backports_entry <debian.sources> <sources.list>
# Prints the deb822 entry for bookworm-backports, derived from the machine's own Debian source so
# that no archive host is written here: the archive (and its Signed-By key) of the first enabled
# deb822 stanza of type deb that serves 'bookworm', else of the first one-line 'deb' entry for
# 'bookworm'. Either file may be missing. Prints nothing and returns 1 when neither has one.
backports_entry() {
    local sources822=$1 sourcesList=$2 entry=""
    if [ -r "$sources822" ]; then
        entry=$(awk '
            BEGIN { RS = ""; FS = "\n" }
            {
                uri = ""; signed = ""; deb = 0; bookworm = 0; enabled = 1; field = ""
                for (i = 1; i <= NF; i++) {
                    line = $i
                    if (line ~ /^#/) continue
                    if (line ~ /^[ \t]/) {                    # a continuation of the field above
                        if (field == "signed-by") signed = signed "\n" line
                        continue
                    }
                    field = tolower(line); sub(/:.*/, "", field)
                    value = line; sub(/^[^:]*:[ \t]*/, "", value)
                    if (field == "types")     { if (value ~ /(^|[ \t])deb([ \t]|$)/) deb = 1 }
                    if (field == "uris")      { split(value, u, /[ \t]+/); uri = u[1] }
                    if (field == "suites")    { if (value ~ /(^|[ \t])bookworm([ \t]|$)/) bookworm = 1 }
                    if (field == "enabled")   { if (tolower(value) ~ /^no/) enabled = 0 }
                    if (field == "signed-by") { signed = value }
                }
                if (deb && bookworm && enabled && uri != "") {
                    print "URIs: " uri
                    if (signed != "") print "Signed-By: " signed
                    exit
                }
            }' "$sources822")
    fi
    if [ -z "$entry" ] && [ -r "$sourcesList" ]; then
        entry=$(awk '
            $1 == "deb" {
                i = 2; signed = ""
                if ($i ~ /^\[/) {                             # options: [arch=... signed-by=...]
                    for (; i <= NF; i++) {
                        opt = $i; gsub(/[][]/, "", opt)
                        if (opt ~ /^signed-by=/) { sub(/^signed-by=/, "", opt); signed = opt }
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                if ($(i + 1) == "bookworm" && $i ~ /^[a-z+]+:\/\//) {
                    print "URIs: " $i
                    if (signed != "") print "Signed-By: " signed
                    exit
                }
            }' "$sourcesList")
    fi
    [ -n "$entry" ] || return 1
    printf 'Types: deb\n%s\nSuites: bookworm-backports\nComponents: main\n' "$entry"
}

# enable_backports <debian.sources> <sources.list> <sources.list.d>
# Does nothing when a bookworm-backports entry exists already; otherwise writes one derived from
# the machine's Debian source, or fails with a message when there is none to derive it from.
enable_backports() {
    local sources822=$1 sourcesList=$2 sourcesDir=$3 entry
    if grep -rqs 'bookworm-backports' "$sourcesList" "$sourcesDir" 2>/dev/null; then
        return 0
    fi
    entry=$(backports_entry "$sources822" "$sourcesList") ||
        fail "no Debian 'bookworm' source entry found in $sources822 or $sourcesList to derive bookworm-backports from"
    say "enabling bookworm-backports from the existing source entry"
    printf '%s\n' "$entry" | "${SUDO[@]}" tee "$BP_LIST" >/dev/null || fail "could not write $BP_LIST"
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

main() {
    # A command that fails where no check of its own catches it still ends with a message.
    trap 'fail "unexpected failure (exit $?) at line $LINENO: $BASH_COMMAND"' ERR
    if [ "$(id -u)" -eq 0 ]; then
        SUDO=()
    elif command -v sudo >/dev/null 2>&1; then
        SUDO=(sudo)
    else
        fail "not root and sudo is not available; run this script as root"
    fi

    if [ -r /etc/os-release ]; then . /etc/os-release; fi
    [ "${VERSION_CODENAME:-}" = "bookworm" ] ||
        say "warning: written for Debian 12 (bookworm), found '${VERSION_CODENAME:-unknown}'"

    export DEBIAN_FRONTEND=noninteractive
    mapfile -t need_main < <(missing "${MAIN_PKGS[@]}" | sed '/^$/d')
    need_bp=0
    sqlcipher_ok && [ -z "$(missing "${BACKPORT_PKGS[@]}" | sed '/^$/d')" ] || need_bp=1

    if [ "${#need_main[@]}" -eq 0 ] && [ "$need_bp" -eq 0 ]; then
        say "all packages present"
        return 0
    fi

    if [ "$need_bp" -eq 1 ]; then
        enable_backports "$APT_DIR/sources.list.d/debian.sources" "$APT_DIR/sources.list" "$APT_DIR/sources.list.d"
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
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
