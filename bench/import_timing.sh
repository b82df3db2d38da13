#!/bin/sh
# Whole-process time and peak memory of "quillmark-cli import" into a fresh folder: logs of
# 100,000 and 1,000,000 records, without options, and with all four options on a log whose
# records give each option work. The logs are written by adif_bench, never kept.
#
#   sh bench/import_timing.sh [BUILD_FOLDER]      (default: build)
set -eu
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # count, sample kind (plain or options), flags
    if [ "$2" = options ]; then
        "$build/bench/adif_bench" --write-sample "$work/log.adi" "$1" options
    else
        "$build/bench/adif_bench" --write-sample "$work/log.adi" "$1"
    fi
    rm -rf "$work/folder"
    mkdir "$work/folder"
    cp "$build/bin/cty.dat" "$build/bin/dxcc_adif.tnv" "$work/folder/"
    size=$(du -m "$work/log.adi" | cut -f1)
    /usr/bin/time -f "$1 records ($size MB, $2) ${3:-no options}: %U s user, %S s system, %e s wall, %M KB peak" \
        "$build/bin/quillmark-cli" --dir "$work/folder" import $3 "$work/log.adi" >/dev/null
}

all="--entity-from-call --skip-duplicates --qsl-received --not-granted"
for count in 100000 1000000; do
    run "$count" plain ""
    run "$count" options ""
    run "$count" options "$all"
done
