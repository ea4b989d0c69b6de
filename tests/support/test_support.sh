# Sourced by the shell tests: a work folder removed at exit, failures counted by fail, and the skip
# (ctest's SKIP_RETURN_CODE 77) of a test that needs git's history outside a git checkout.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Exits with 77 unless folder $1 is in a git checkout; $2 names the test.
require_git_checkout() {
  git -C "$1" rev-parse --git-dir >/dev/null 2>&1 && return 0
  echo "$2: $1 is not a git checkout; skipped"
  exit 77
}
