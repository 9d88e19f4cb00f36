# The frame every end-to-end suite's run.sh shares: what the suite tests is made first (or the
# suite ends with that one failure), then each test runs on its own under a time bound, and the
# suite ends with "N passed, M failed" (", K skipped" when a test found nothing it could check
# here and said so with status 77), its status 0 only when none failed.
#
# Sourced by run.sh, which sets SUITE_DIR (its own folder) first.
ROOT="$(cd "$SUITE_DIR/../../.." && pwd)"

# The Linux program's ready-to-run folder, built here.
build_linux_program() {
    { [ -f "$ROOT/build/build.ninja" ] || cmake -S "$ROOT" -B "$ROOT/build" -G Ninja; } &&
        ninja -C "$ROOT/build" roundclock
}

# suite_prepare LOGS WHAT COMMAND...: runs COMMAND with its output in LOGS/build.log; when it
# fails, shows the end of that log and ends the suite as one failed test.
suite_prepare() {
    local logs="$1" what="$2"
    shift 2
    mkdir -p "$logs"
    if ! "$@" >"$logs/build.log" 2>&1; then
        tail -n 30 "$logs/build.log"
        echo "FAIL build: $what could not be made"
        echo "0 passed, 1 failed"
        exit 1
    fi
}

# The suite's test scripts: every script of its folder but run.sh.
suite_scripts() {
    local test
    for test in "$SUITE_DIR"/*.sh; do
        [ "$(basename "$test")" = run.sh ] || basename "$test"
    done
}

# suite_list FILE FOLDER: the tests named in FILE (one name a line, without ".sh"; blank lines and
# # comments skipped) as scripts of FOLDER, which is relative to the suite's folder. A suite runs
# another suite's tests this way on a desktop of its own.
suite_list() {
    local name
    sed -e 's/#.*//' "$1" | while read -r name; do
        [ -n "$name" ] && echo "$2/$name.sh"
    done
    return 0
}

# suite_run SECONDS TEST...: each TEST is a script of the suite's folder and its arguments. Each
# test bounds its own waits; SECONDS only catches one that hangs regardless.
suite_run() {
    local bound="$1" passed=0 failed=0 skipped=0 test words
    shift
    for test in "$@"; do
        read -r -a words <<<"$test"
        timeout -k 10 "$bound" bash "$SUITE_DIR/${words[0]}" "${words[@]:1}"
        case $? in
        0) passed=$((passed + 1)) ;;
        77) skipped=$((skipped + 1)) ;;
        124 | 137) echo "FAIL ${test/.sh/}: did not end within $bound s"; failed=$((failed + 1)) ;;
        *) failed=$((failed + 1)) ;;
        esac
    done
    if [ "$skipped" -gt 0 ]; then
        echo "$passed passed, $failed failed, $skipped skipped"
    else
        echo "$passed passed, $failed failed"
    fi
    [ "$failed" -eq 0 ]
}
