#!/bin/sh
# Runs a test program on the current display with a window manager (openbox)
# managing it; exit code 77 (skipped) when there is none on this machine.
command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed" >&2; exit 77; }
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
RCT_EXPECT_WINDOW_MANAGER=1 "$@"
result=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit $result
