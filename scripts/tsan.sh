#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer under build-tsan/ and runs the tests
# whose work crosses threads: the ad network's main-thread queue filled from
# other threads, and the house-ads SDK raising its events on its own thread.
# Any report fails the run. Qt itself is not instrumented, so only the game's
# own hand-overs are checked; those use the standard library's locks, and
# tsan.supp leaves out what Qt's libraries do among themselves.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/install-packages.sh"

jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DJIGSAW_TSAN=ON -DJIGSAW_BENCH=OFF
cmake --build "$root/build-tsan" --parallel "$jobs" --target jigsaw_tests

export TSAN_OPTIONS=halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp
export QT_QPA_PLATFORM=offscreen
# Qt's own event dispatcher rather than glib's, which is not instrumented either.
export QT_NO_GLIB=1
"$root/build-tsan/bin/jigsaw_tests" --gtest_filter='AdEventQueueTest.*:HouseAdsSdkTest.*:Table/HouseAdsSdkServedTest.*'
