# What the shell tests share, sourced by each: fail records a failure and lets the test go on, finish
# ends the test, passing (with its message) only when nothing failed, and $work is a temporary folder of
# the test's own, removed when it ends.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] && echo "${1:-}"
  exit $((failures > 0))
}
work=$(mktemp -d -t tarvello-shell-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
