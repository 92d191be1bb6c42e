#!/usr/bin/env bash
# A program's man page and its --help name the same options, and the page renders without
# a warning:  man_page_test.sh PROGRAM PAGE
set -euo pipefail
program=$1
page=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Options are the long words a help text or page lists: --name, with roff's \- as -.
options_in() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

help=$(ASAN_OPTIONS=detect_leaks=0 "$program" --help) || fail "$program --help failed"
from_help=$(options_in <<<"$help")
[[ -n "$from_help" ]] || fail "$program --help lists no option"

# The OPTIONS section only: from ".SH OPTIONS" to the next section.
section=$(sed 's/\\-/-/g' "$page" | awk '/^\.SH /{inside = ($2 == "OPTIONS")} inside')
[[ -n "$section" ]] || fail "$page has no OPTIONS section"
from_page=$(options_in <<<"$section")

missing=$(comm -23 <(echo "$from_help") <(echo "$from_page"))
extra=$(comm -13 <(echo "$from_help") <(echo "$from_page"))
[[ -z "$missing" ]] || fail "in $program --help but not in $page: $missing"
[[ -z "$extra" ]] || fail "in $page but not in $program --help: $extra"

warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man -Tutf8 "$page" 2>&1)
[[ -z "$warnings" ]] || fail "$page: $warnings"
echo "$(basename "$page"): $(wc -l <<<"$from_help") options, in step with --help"
