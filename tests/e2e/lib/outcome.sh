# How a Linux desktop test ends: its verdict, and the processes it started ended, newest first.
# Sourced by a suite's library, which keeps TEST_NAME, WORK (empty until the test has a folder),
# PIDS and PASSED.

pass() {
    echo "PASS $TEST_NAME: $*"
    PASSED=1
    exit 0
}

fail() {
    echo "FAIL $TEST_NAME: $*"
    [ -n "$WORK" ] && echo "     (screenshots and logs in $WORK)"
    exit 1
}

skip() {
    echo "SKIP $TEST_NAME: $*"
    exit 77
}

# Each process in PIDS ended in turn, newest first: TERM, and whatever has not ended two seconds
# later is killed. In turn, so that a client has gone before its server: a window manager whose X
# server vanishes under it may crash on the way out.
end_processes() {
    local i pid
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        pid="${PIDS[i]}"
        kill "$pid" 2>/dev/null || continue
        timeout 2 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null
    done
}
