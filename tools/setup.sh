#!/bin/sh
# Installs what the build needs (Debian packages only), builds, then either starts the
# program ("run") or checks the formatting and runs the whole test suite ("test").
set -eu
mode=${1:-run}
cd "$(dirname "$0")/.."

packages="build-essential cmake ninja-build pkg-config git qt6-base-dev libqt6svg6 libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core \
xdg-utils fp-utils xchm hamradio-files poppler-utils clang-14 libclang-rt-14-dev \
clang-format-14 libreoffice-writer-nogui appstream libxcb1-dev"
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

# A run keeps the warning setting the build folder has, so switching between run and test
# rebuilds nothing; the test run turns warnings into errors.
werror=""
case "$mode" in
    run) ;;
    test)
        # Every tracked C++ source is formatted as .clang-format says.
        git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 --dry-run --Werror
        werror=ON
        ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${werror:+"-DQUILLMARK_WERROR=$werror"}
cmake --build build -j "$(nproc)"

case "$mode" in
    run) exec build/bin/quillmark ;;
    test)
        (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)")
        # Every reader also gets a short run under libFuzzer with the sanitizers.
        CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILLMARK_FUZZ=ON -DQUILLMARK_BUILD_GUI=OFF -DQUILLMARK_BUILD_TESTS=OFF \
            -DQUILLMARK_BUILD_BENCH=OFF -DQUILLMARK_WERROR=ON
        cmake --build build-fuzz -j "$(nproc)"
        cd build-fuzz && ctest --output-on-failure --no-tests=error -j "$(nproc)"
        ;;
esac
