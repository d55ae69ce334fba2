# Sourced by the scripts that run the suite on another system (wine,
# qemu-user): what may be skipped there is named, and any other skip is a
# fault of the stage.
# check_skips SCRIPT WHERE CTEST_LOG ALLOWED_NAME...
check_skips() {
  local script=$1 where=$2 log=$3
  shift 3
  local unexpected
  unexpected=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log" |
    grep -vxF -f <(printf '%s\n' "$@") || true)
  if [ -n "$unexpected" ]; then
    echo "$script: skipped where $where should run them:" >&2
    echo "$unexpected" >&2
    return 1
  fi
}
