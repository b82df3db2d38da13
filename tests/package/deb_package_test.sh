#!/bin/sh
# Makes the Debian package from the build into a scratch folder and checks what a user and
# Debian's tools see of it: the version, the maintainer, stripped programs, the copyright
# file and changelog, and no lintian error where lintian is installed.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/quillmark_*.deb)
[ "$(basename "$deb")" = "quillmark_1.0.0_amd64.deb" ] || fail "package named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "1.0.0" ] || fail "version $(dpkg-deb -f "$deb" Version)"
case "$(dpkg-deb -f "$deb" Maintainer)" in
    *@localhost* | "") fail "no real maintainer: $(dpkg-deb -f "$deb" Maintainer)" ;;
esac

listing=$(dpkg -c "$deb")
for file in ./usr/bin/quillmark ./usr/bin/quillmark-cli ./usr/share/doc/quillmark/copyright \
    ./usr/share/doc/quillmark/changelog.Debian.gz ./usr/share/man/man1/quillmark.1.gz \
    ./usr/share/man/man1/quillmark-cli.1.gz ./usr/share/quillmark/cty.dat; do
    echo "$listing" | grep -q " $file\$" || fail "$file is not in the package"
done

dpkg-deb -x "$deb" "$scratch/root"
for program in quillmark quillmark-cli; do
    info=$(file -b "$scratch/root/usr/bin/$program")
    case "$info" in
        *", stripped"*) ;;
        *) fail "$program is not stripped: $info" ;;
    esac
done
grep -q "^License: GPL-3+" "$scratch/root/usr/share/doc/quillmark/copyright" ||
    fail "the copyright file names no GPL-3+"

if command -v lintian >/dev/null; then
    # Errors fail the test; the warnings that stay are shown.
    lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
    cat "$scratch/lintian.log"
    ! grep -q "^E: " "$scratch/lintian.log" || fail "lintian reports errors"
else
    echo "lintian is not installed: the package was not linted"
fi
echo "the package $(basename "$deb") is stripped and complete"
