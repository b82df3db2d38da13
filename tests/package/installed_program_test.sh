#!/bin/sh
# Installs the build into a scratch root made read-only, then starts the installed programs
# as a user with a fresh home: the user's files must go to ~/.local/share/quillmark, and a
# QSO stored there must survive a restart of the window program.
set -eu
build=$1
adif=$2
scratch=$(mktemp -d)
window=""
trap '[ -z "$window" ] || kill "$window" 2>/dev/null; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
chmod -R a-w "$scratch/root"
bin="$scratch/root/usr/bin"
export HOME="$scratch/home"
unset XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen
user="$HOME/.local/share/quillmark"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the window program and waits, at most a minute, until its start-up has made the
# file; the program must still be running then. It is ended (TERM) afterwards.
start_window_until() {
    "$bin/quillmark" >/dev/null 2>&1 &
    window=$!
    tenths=0
    while [ ! -e "$1" ] && [ "$tenths" -lt 600 ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    kill "$window" 2>/dev/null || true
    status=0
    wait "$window" || status=$?
    window=""
    [ "$status" -eq 143 ] || fail "the window program ended by itself (status $status)"
    [ -e "$1" ] || fail "the window program made no $1 within a minute"
}

# The first start makes the per-user folder; the multiple-QSO file comes last.
start_window_until "$user/qsl_2.tnv"
[ -f "$user/qsl_1.tnv" ] && [ -f "$user/qsl_2.tnv" ] || fail "no group files in $user"
[ -L "$user/cty.dat" ] || fail "cty.dat is not linked into $user"
cmp -s "$user/cty.dat" "$scratch/root/usr/share/quillmark/cty.dat" || fail "cty.dat link is wrong"
[ -f "$user/help/index.html" ] || fail "the help pages are not linked into $user"
[ -f "$scratch/root/usr/share/metainfo/io.github.quillmark.Quillmark.metainfo.xml" ] ||
    fail "the AppStream metainfo is not installed"

# A copy: the import writes its bad-records file beside the log.
cp "$adif" "$scratch/log.adi"
"$bin/quillmark-cli" import "$scratch/log.adi" >/dev/null || fail "import into $user failed"
before=$("$bin/quillmark-cli" list single)
[ -n "$before" ] || fail "the import stored no QSO"

# Start-up makes a missing group file again once it has loaded the QSOs.
rm "$user/qsl_2.tnv"
start_window_until "$user/qsl_2.tnv"
after=$("$bin/quillmark-cli" list single)
[ "$before" = "$after" ] || fail "the QSOs changed across a restart"
echo "installed program keeps its files in $user"
