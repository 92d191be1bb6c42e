#!/usr/bin/env bash
# The front-end tests with a display, as on a developer's desktop, where SDL also starts
# the system's D-Bus library: a virtual display from xvfb-run, the environment CTest gives
# these tests (LeakSanitizer on, with its suppressions).
set -euo pipefail
build=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
display "$build/tests/render/render_audio_tests"
display "$build/tests/render/render_tests" --gtest_filter='Window.*'
