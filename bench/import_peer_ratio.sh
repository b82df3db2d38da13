#!/bin/sh
# The import of 100,000 records against a peer ADIF parser, in the same minutes: each round
# times "quillmark-cli import" into a fresh folder and then the peer parsing the same log (CPU
# time, user and system, of the whole process), and gives the ratio of the two. The peer is the
# npm package adif-parser-ts, installed by hand in a scratch folder (`npm install
# adif-parser-ts@0.7.7` there); nothing in the project needs it. Several builds may be given,
# to compare them in the same rounds.
#
#   sh bench/import_peer_ratio.sh PEER_FOLDER ROUNDS BUILD_FOLDER...
set -eu
peer=$(cd "$1" && pwd)
rounds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1/bench/adif_bench" --write-sample "$work/log.adi" 100000

cpu() {  # command words...: the CPU seconds of the whole process (perf's task clock where
    # perf counts it, in tenths of a millisecond; else /usr/bin/time, in hundredths of a second)
    if perf stat -x, -e task-clock -o "$work/perf" "$@" >/dev/null 2>&1 &&
        grep -q task-clock "$work/perf"; then
        awk -F, '/task-clock/ { print $1 / 1000 }' "$work/perf"
    else
        /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1
        awk '{ print $1 + $2 }' "$work/time"
    fi
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

i=0
while [ "$i" -lt "$rounds" ]; do
    n=0
    for build in "$@"; do
        n=$((n + 1))
        rm -rf "$work/folder"
        mkdir "$work/folder"
        cp "$build/bin/cty.dat" "$build/bin/dxcc_adif.tnv" "$work/folder/"
        cp "$work/log.adi" "$work/folder/log.adi"
        cpu "$build/bin/quillmark-cli" --dir "$work/folder" import "$work/folder/log.adi" >>"$work/ours.$n"
    done
    cpu node -e "const {AdifParser} = require('$peer/node_modules/adif-parser-ts');
        AdifParser.parseAdi(require('fs').readFileSync('$work/log.adi', 'utf8'));" >>"$work/peer"
    i=$((i + 1))
done
echo "peer: median $(median <"$work/peer") s CPU over $rounds rounds"
n=0
for build in "$@"; do
    n=$((n + 1))
    paste "$work/ours.$n" "$work/peer" | awk '{ print $1 / $2 }' >"$work/ratio.$n"
    echo "$build: median $(median <"$work/ours.$n") s CPU; ratio to the peer per round: median $(median <"$work/ratio.$n"), $(sort -n "$work/ratio.$n" | head -n 1) to $(sort -n "$work/ratio.$n" | tail -n 1)"
done
