#!/bin/sh
# What recorded applications cost the reading commands: "check", "progress" and "select
# --dry-run" over 2,000 current QSOs in a folder without applications and in one with 10,000
# recorded applications of 10 QSOs each (100,000 lines), whole-process time and peak memory,
# the two folders in turn. The first run after the applications file is written works out their
# claims and keeps them (application_claims.cache); the runs after it read them back.
#
#   sh bench/applications_timing.sh [BUILD_FOLDER] [RUNS]      (defaults: build, 5)
set -eu
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$build/bin/quillmark-cli"

"$build/bench/adif_bench" --write-sample "$work/log.adi" 102000
mkdir "$work/imported"
cp "$build/bin/cty.dat" "$build/bin/dxcc_adif.tnv" "$build/bin/dxcc_entities.tnv" \
    "$build/bin/dxcc_awards.tnv" "$work/imported/"
"$cli" --dir "$work/imported" import "$work/log.adi" >/dev/null
for folder in without with; do
    mkdir "$work/$folder"
    cp "$work/imported/"*.dat "$work/imported/"*.tnv "$work/$folder/"
    # Every 51st line stays on the lists (2,000 QSOs); the others are recorded.
    awk 'NR % 51 == 0' "$work/imported/qsl_1.tnv" >"$work/$folder/qsl_1.tnv"
done
awk 'NR % 51 != 0 && n < 100000 {
        n++; number = int((n - 1) / 10) + 1
        printf "%d\t2024-%02d-%02d\tsingle\tApplication %d\t%s\n", number, number % 12 + 1, number % 28 + 1, number, $0
     }' "$work/imported/qsl_1.tnv" | sed 's/\r$//' >"$work/with/applications.tnv"

timed() {  # folder, command words...: user and system s, wall s, peak KB, CPU s
    folder=$1
    shift
    # perf's task clock, where perf counts it, gives the CPU time in tenths of a millisecond;
    # /usr/bin/time in hundredths of a second.
    perf stat -x, -e task-clock -o "$work/perf" /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
        "$cli" --dir "$work/$folder" "$@" >/dev/null 2>&1 || true
    # A command that ends with status 1 (check, finding errors) adds a line before the figures.
    read -r user system wall peak <<EOF
$(tail -n 1 "$work/time")
EOF
    cpu=$(awk -F, '/task-clock/ { print $1 / 1000 }' "$work/perf" 2>/dev/null)
    echo "$user $system $wall $peak ${cpu:-$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')}"
}

median() {  # numbers on standard input
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "progress, 10,000 applications, first run (claims worked out): $(timed with progress) (user s, system s, wall s, peak KB, CPU s)"
for command in "check" "progress" "select --dry-run"; do
    : >"$work/cpu.without"
    : >"$work/cpu.with"
    : >"$work/peak.with"
    i=0
    while [ "$i" -lt "$runs" ]; do
        # shellcheck disable=SC2086
        set -- $(timed without $command)
        echo "$5" >>"$work/cpu.without"
        # shellcheck disable=SC2086
        set -- $(timed with $command)
        echo "$5" >>"$work/cpu.with"
        echo "$4" >>"$work/peak.with"
        i=$((i + 1))
    done
    echo "$command: median CPU s without applications $(median <"$work/cpu.without"), with 10,000 $(median <"$work/cpu.with") (peak $(median <"$work/peak.with") KB), $runs runs in turn"
done
