# What the shell tests share, sourced by each: fail records a failure and lets the test go on, finish
# ends the test, passing (with its message) only when nothing failed, await_within waits for a
# condition, and $work is a temporary folder of the test's own, removed when it ends.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] && echo "${1:-}"
  exit $((failures > 0))
}
# Waits until the command (the arguments after the first) succeeds, for up to the first argument's
# seconds: a bound only for what would never get there. Fails when it did not.
await_within() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
work=$(mktemp -d -t tarvello-shell-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
