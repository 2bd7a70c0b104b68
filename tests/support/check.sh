# Sourced by the shell tests: "check NAME EXPECTED ACTUAL" prints a line for
# the case and counts the failures in $failures.
failures=0

check() {
  name=$1 expected=$2 actual=$3
  if [ "$expected" = "$actual" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: expected [$expected], got [$actual]"
    failures=$((failures + 1))
  fi
}
