#!/usr/bin/env bash
# The manual page formats without a single warning from groff (-ww: all of them).
#   man_page_test.sh PAGE
set -uo pipefail
warnings=$(groff -man -ww -z "$1" 2>&1)
[ -z "$warnings" ] && exit 0
echo "groff warns of $1:"
echo "$warnings"
exit 1
