#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# under build-asan/ and runs the whole suite there. The first report of either
# ends the test that made it, so any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/install-packages.sh"

jobs=${JOBS:-$(nproc)}
# Debug information makes the reports name files and lines; the benchmarks are
# not run here.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DJIGSAW_SANITIZE=ON -DJIGSAW_BENCH=OFF
cmake --build "$root/build-asan" --parallel "$jobs"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize-leaks.supp
export QT_QPA_PLATFORM=offscreen
cd "$root/build-asan"
ctest --output-on-failure --parallel "$jobs" --timeout 900
