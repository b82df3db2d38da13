#!/bin/sh
# Installs what is missing (Debian packages only), builds, then either starts the program
# ("run") or checks the formatting and runs the whole test suite ("test").
set -eu
mode=${1:-run}
cd "$(dirname "$0")/.."

# Building and running: the tool chain, Qt (with its SVG module, which writes the award map as
# SVG) and the X11 headers the window needs, the help compiler (fp-utils), file for cpack; at run
# time the SVG plugin, the fonts the lists and sheets are drawn with, xdg-open and a viewer for
# the help document.
run_packages="build-essential cmake ninja-build pkg-config file qt6-base-dev qt6-svg-dev libgl-dev \
libxcb1-dev fp-utils libqt6svg6 fonts-liberation fonts-dejavu-core xdg-utils xchm"
# The tests add: GoogleTest and Benchmark, the formatter, clang and its sanitizer runtime for
# the fuzz targets, the tools that read outputs back (pdftotext, LibreOffice, appstreamcli),
# lintian for the package, the country files of hamradio-files for the benchmarks, and mold,
# which links the test, benchmark and fuzz programs.
test_packages="git libgtest-dev libgmock-dev libbenchmark-dev clang-format-14 clang-14 \
libclang-rt-14-dev poppler-utils libreoffice-writer-nogui appstream lintian hamradio-files mold"
case "$mode" in
    run) packages=$run_packages ;;
    test) packages="$run_packages $test_packages" ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
fi

# A first run builds only the programs; a run keeps whatever the build folder was set up
# with, so switching between run and test rebuilds nothing. The test run builds the tests
# and the benchmarks and turns warnings into errors.
options=""
case "$mode" in
    run)
        [ -f build/CMakeCache.txt ] || options="-DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF"
        ;;
    test)
        # Every tracked C++ source is formatted as .clang-format says.
        git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 --dry-run --Werror
        # The library's tests are built and run once, in the sanitizer tree below; this tree
        # tests the programs as users get them.
        options="-DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_LIBRARY_TESTS=OFF -DQUILLMARK_BUILD_BENCH=ON"
        options="$options -DQUILLMARK_WERROR=ON -DQUILLMARK_TEST_LINKER=mold"
        ;;
esac

# shellcheck disable=SC2086
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $options
cmake --build build -j "$(nproc)"

case "$mode" in
    run) exec build/bin/quillmark ;;
    test)
        (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)")
        # The library's and the command line's tests, built apart with clang, AddressSanitizer
        # and UBSan (no window, no benchmarks); the first report of either stops its test and
        # fails it. The same build gives every reader's libFuzzer target, so the library is compiled
        # once for both; each target gets a short run with libFuzzer's own settings.
        # Line tables are all the sanitizers' reports need to name the lines.
        CXX=clang++-14 cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DQUILLMARK_SANITIZE=ON \
            -DQUILLMARK_FUZZ=ON -DQUILLMARK_BUILD_GUI=OFF -DQUILLMARK_BUILD_TESTS=ON \
            -DQUILLMARK_BUILD_BENCH=OFF -DQUILLMARK_WERROR=ON -DQUILLMARK_TEST_LINKER=mold
        cmake --build build-sanitize -j "$(nproc)"
        asan="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
        asan="$asan:check_initialization_order=1:strict_string_checks=1"
        cd build-sanitize
        ASAN_OPTIONS=$asan UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            ctest --output-on-failure --no-tests=error -j "$(nproc)" -LE fuzz
        ctest --output-on-failure --no-tests=error -j "$(nproc)" -L fuzz
        ;;
esac
