# The checks of a shell test, sourced by it: check "what" command... runs the command, says
# "ok: what" or "FAILED: what" with what the command printed, and counts; checks_end NAME says
# "NAME: N passed, N failed" and fails when any did.
passed=0
failed=0
# A file, not a capture: a command may leave a program running that holds its output open.
check_log=$(mktemp)

check() {
  local what=$1
  shift
  if "$@" >"$check_log" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    sed 's/^/    /' "$check_log"
  fi
}

checks_end() {
  rm -f "$check_log"
  echo "$1: $passed passed, $failed failed"
  [ "$failed" = 0 ]
}
