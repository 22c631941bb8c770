#!/usr/bin/env bash
# The install script's package lists and its bookworm-backports entry. Every package the tests'
# preconditions name is in the lists, and of a list only the packages dpkg does not report as
# installed are to be installed (dpkg-query answers from a stand-in). The backports entry is
# derived from sample source files in a temporary folder (the machine's own apt configuration is
# never read or written): a deb822 debian.sources with and without a bookworm stanza, a classic
# sources.list, and neither.
# Usage: InstallDepsTest.sh <path of scripts/install-deps.sh> <path of tests/support/Installed.h>
set -uo pipefail
script=${1:?the path of install-deps.sh}
preconditions=${2:?the path of the tests\' Installed.h}
# Defines the functions only; the script changes nothing when sourced.
# shellcheck source=/dev/null
source "$script"
set +e

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

check() {  # check <name> <expected> <actual>
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

# Every package the tests' preconditions name (a font, a program, a file) is one the script
# installs; the CJK font among them.
needed=$(grep -oE 'k[A-Za-z0-9]+Package = "[^"]+"' "$preconditions" | sed -E 's/.*"(.*)"/\1/')
check "the preconditions name the CJK font's package" 1 "$(grep -cx fonts-wqy-microhei <<<"$needed")"
for package in $needed; do
    listed=no
    for p in "${MAIN_PKGS[@]}" "${BACKPORT_PKGS[@]}"; do [ "$p" = "$package" ] && listed=yes; done
    check "$package, which a test needs, is installed by the script" yes "$listed"
done

# Only what is missing is installed: dpkg-query (a function here) reports every package of the
# main list installed but those in $absent, which it does not know, and those in $removed, whose
# configuration files are all that is left of them.
dpkg-query() {
    local package=${*: -1}
    case " $absent " in *" $package "*) echo "dpkg-query: no packages found matching $package" >&2; return 1 ;; esac
    case " $removed " in *" $package "*) printf 'deinstall ok config-files'; return 0 ;; esac
    printf 'install ok installed'
}
absent="fonts-wqy-microhei" removed="xvfb"
check "unknown and removed packages are missing, in the list's order" "$(printf 'fonts-wqy-microhei\nxvfb')" \
    "$(missing "${MAIN_PKGS[@]}" 2>/dev/null | sed '/^$/d')"
absent="" removed=""
check "nothing missing: nothing to install" "" "$(missing "${MAIN_PKGS[@]}" | sed '/^$/d')"
unset -f dpkg-query

entry() {  # entry <uri> [signed-by]
    printf 'Types: deb\nURIs: %s\n' "$1"
    if [ $# -gt 1 ]; then printf 'Signed-By: %s\n' "$2"; fi
    printf 'Suites: bookworm-backports\nComponents: main'
}

cat >"$dir/bookworm.sources" <<'SOURCES'
# Modernized from /etc/apt/sources.list
Types: deb-src
URIs: http://src.example.org/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://old.example.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://archive.example.org/debian http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.example.org/debian-security
Suites: bookworm-security
Components: main
SOURCES

cat >"$dir/inline-key.sources" <<'SOURCES'
Types: deb
URIs: http://archive.example.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7bq
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES

cat >"$dir/trixie.sources" <<'SOURCES'
Types: deb
URIs: http://archive.example.org/debian
Suites: trixie trixie-updates
Components: main

Types: deb
URIs: http://security.example.org/debian-security
Suites: bookworm-security
Components: main
SOURCES

cat >"$dir/classic.list" <<'LIST'
# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb-src http://src.example.org/debian bookworm main
deb http://security.example.org/debian-security bookworm-security main
deb [arch=amd64 signed-by=/usr/share/keyrings/classic.gpg] http://classic.example.org/debian bookworm main contrib
deb http://later.example.org/debian bookworm main
LIST

cat >"$dir/plain.list" <<'LIST'
deb http://plain.example.org/debian/ bookworm main
LIST

cat >"$dir/other.list" <<'LIST'
deb http://archive.example.org/debian trixie main
LIST

missing=$dir/does-not-exist

check "deb822: first enabled deb stanza for bookworm, its first URI and key" \
    "$(entry http://archive.example.org/debian /usr/share/keyrings/debian-archive-keyring.gpg)" \
    "$(backports_entry "$dir/bookworm.sources" "$dir/classic.list")"
check "deb822: an inline key is copied whole" \
    "$(printf 'Types: deb\nURIs: http://archive.example.org/debian\nSigned-By: \n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7bq\n -----END PGP PUBLIC KEY BLOCK-----\nSuites: bookworm-backports\nComponents: main')" \
    "$(backports_entry "$dir/inline-key.sources" "$missing")"
check "deb822 without a bookworm stanza: the classic list is read" \
    "$(entry http://classic.example.org/debian /usr/share/keyrings/classic.gpg)" \
    "$(backports_entry "$dir/trixie.sources" "$dir/classic.list")"
check "classic list alone, without options" \
    "$(entry http://plain.example.org/debian/)" \
    "$(backports_entry "$missing" "$dir/plain.list")"

for case in "trixie.sources other.list" "trixie.sources missing" "missing other.list" "missing missing"; do
    read -r a b <<<"$case"
    [ "$a" = missing ] && a=$missing || a=$dir/$a
    [ "$b" = missing ] && b=$missing || b=$dir/$b
    out=$(backports_entry "$a" "$b")
    check "no bookworm entry in $case: no output and a failure" "1 ''" "$? '$out'"
done

# Without an entry to derive from, enabling the suite ends with its message, not silently, and
# writes nothing.
mkdir "$dir/sources.list.d"
BP_LIST=$dir/sources.list.d/veltrano-backports.sources
msg=$( (enable_backports "$dir/trixie.sources" "$dir/other.list" "$dir/sources.list.d") 2>&1)
status=$?
check "enable_backports without an entry fails" 1 "$status"
check "enable_backports without an entry says why" \
    "install-deps: FAILED: no Debian 'bookworm' source entry found in $dir/trixie.sources or $dir/other.list to derive bookworm-backports from" \
    "$msg"
check "enable_backports without an entry writes nothing" "" "$(ls "$dir/sources.list.d")"

# With a backports entry already present, nothing is derived or written.
echo "deb http://archive.example.org/debian bookworm-backports main" >"$dir/has-backports.list"
(enable_backports "$missing" "$dir/has-backports.list" "$dir/sources.list.d")
check "an existing backports entry is kept as it is" "0 ''" "$? '$(ls "$dir/sources.list.d")'"

# With an entry, it is written where asked (SUDO is empty: the test runs as the caller).
(enable_backports "$dir/bookworm.sources" "$missing" "$dir/sources.list.d" 2>/dev/null)
check "the derived entry is written" \
    "$(entry http://archive.example.org/debian /usr/share/keyrings/debian-archive-keyring.gpg)" \
    "$(cat "$BP_LIST")"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
