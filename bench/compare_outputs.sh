#!/bin/sh
# Writes the text outputs of quillmark-cli (list, check, progress, sheet text, select --dry-run,
# applications) over the real logs of tests/data/realdata and a sample log of 100,000 records,
# before and after an application is recorded, into OUT_FOLDER, one file a command. Run it with
# the build before and after a change and compare the two folders: they must be the same.
#
#   sh bench/compare_outputs.sh BUILD_FOLDER OUT_FOLDER
#   sh bench/compare_outputs.sh /tmp/before-build /tmp/out-before
#   sh bench/compare_outputs.sh build /tmp/out-after && diff -r /tmp/out-before /tmp/out-after
set -eu
build=$(cd "$1" && pwd)
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cli="$build/bin/quillmark-cli"

# Runs one command in the folder; its standard output, error and status go to one file.
outputs() {  # case name, folder, file suffix, command words...
    name=$1 folder=$2 suffix=$3
    shift 3
    status=0
    "$cli" --dir "$folder" "$@" >"$work/out" 2>"$work/err" || status=$?
    # The temporary folder's name changes from run to run.
    { cat "$work/out"; echo "--- status $status"; cat "$work/err"; } | sed "s|$work|WORK|g" \
        >"$out/$name.$suffix"
}

readings() {  # case name, folder, stage
    outputs "$1" "$2" "$3.list-single" list single
    outputs "$1" "$2" "$3.list-multiple" list multiple
    outputs "$1" "$2" "$3.check" check --call W1AW --level note
    outputs "$1" "$2" "$3.progress" progress
    outputs "$1" "$2" "$3.progress-csv" progress --csv --marks
    outputs "$1" "$2" "$3.progress-awards" progress --awards
    outputs "$1" "$2" "$3.needed-mixed" progress --needed Mixed
    outputs "$1" "$2" "$3.needed-challenge" progress --needed Challenge --csv
    outputs "$1" "$2" "$3.sheet-text" sheet text --call W1AW
    outputs "$1" "$2" "$3.select" select --dry-run
}

one_case() {  # case name, log
    folder="$work/$1"
    mkdir -p "$folder"
    cp "$build/bin/cty.dat" "$build/bin/dxcc_adif.tnv" "$build/bin/dxcc_entities.tnv" \
        "$build/bin/dxcc_awards.tnv" "$folder/"
    cp "$2" "$work/log.adi"
    outputs "$1" "$folder" import import --entity-from-call "$work/log.adi"
    # Every fifth line to the multiple-QSO list, so both lists have rows.
    if [ -f "$folder/qsl_1.tnv" ]; then
        awk 'NR % 5 == 0' "$folder/qsl_1.tnv" >"$folder/qsl_2.tnv"
        awk 'NR % 5 != 0' "$folder/qsl_1.tnv" >"$work/single" && mv "$work/single" "$folder/qsl_1.tnv"
    fi
    readings "$1" "$folder" plain
    outputs "$1" "$folder" record applications record --date 2024-01-05 --name "First cards"
    # The second application claims half the lines again, so slots are pending in both.
    awk 'NR % 2 == 0' "$folder/qsl_1.tnv" >"$work/single" && mv "$work/single" "$folder/qsl_1.tnv"
    outputs "$1" "$folder" record2 applications record --date 2024-02-05 --name "Second cards"
    outputs "$1" "$folder" close applications close 1 --date 2024-03-01
    readings "$1" "$folder" recorded
    outputs "$1" "$folder" applications-list applications list
    outputs "$1" "$folder" reconcile applications reconcile
    outputs "$1" "$folder" remove applications remove 2
    readings "$1" "$folder" removed
    rm -rf "$folder"
}

for log in "$here"/tests/data/realdata/*.adi; do
    one_case "$(basename "$log" .adi)" "$log"
done
"$build/bench/adif_bench" --write-sample "$work/sample.adi" 100000
one_case sample-100k "$work/sample.adi"
