#!/bin/sh
# "check" and "progress" over lists of 2,000,000 lines (and 1,000,000, to see that time and
# memory grow in proportion): whole-process time and peak memory. The lists are written in a
# temporary folder from a sample log (adif_bench), never kept.
#
#   sh bench/large_lists_timing.sh [BUILD_FOLDER]      (default: build)
set -eu
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$build/bin/quillmark-cli"

"$build/bench/adif_bench" --write-sample "$work/log.adi" 1000000
mkdir "$work/million"
cp "$build/bin/cty.dat" "$build/bin/dxcc_adif.tnv" "$build/bin/dxcc_entities.tnv" \
    "$build/bin/dxcc_awards.tnv" "$work/million/"
"$cli" --dir "$work/million" import "$work/log.adi" >/dev/null
rm "$work/log.adi"
mkdir "$work/two-million"
cp "$work/million/"*.dat "$work/million/"*.tnv "$work/two-million/"
# Twice the million: every QSO once more, a fifth of them on the multiple-QSO list.
cat "$work/million/qsl_1.tnv" "$work/million/qsl_1.tnv" | awk 'NR % 5 != 0' >"$work/two-million/qsl_1.tnv"
cat "$work/million/qsl_1.tnv" "$work/million/qsl_1.tnv" | awk 'NR % 5 == 0' >"$work/two-million/qsl_2.tnv"

for folder in million two-million; do
    for command in check progress; do
        /usr/bin/time -f "$folder $command: %U s user, %S s system, %e s wall, %M KB peak" \
            "$cli" --dir "$work/$folder" "$command" >/dev/null 2>"$work/err" || true
        tail -n 1 "$work/err"
    done
done
