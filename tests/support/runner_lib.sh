# shellcheck shell=sh
# Sourced by the runners of the end-to-end tiers (DOSBox, FreeDOS, examples,
# terminal): their option loop, scratch folder, DOS text and the host program
# run beside DOSBox or FreeDOS. A runner defines usage() before it takes
# options.

newline='
'

# take_options "NAMES" ARGUMENT...: each "--name value" sets the variable name
# (dashes become underscores). In NAMES, "name+" gathers every value of a
# repeated option, one a line, and "name!" is a flag without a value that
# sets 1. Anything else, or an option without its value, calls usage. The
# runner gives each variable its default first.
take_options() {
  known=" $1 "
  shift
  while [ $# -gt 0 ]; do
    name=${1#--}
    [ "$name" != "$1" ] || usage
    variable=$(echo "$name" | tr - _)
    case $known in
      *" $name! "*)
        eval "$variable=1"
        shift
        continue
        ;;
      *" $name+ "*)
        [ $# -ge 2 ] || usage
        eval "$variable=\"\${$variable}\$2\$newline\""
        ;;
      *" $name "*)
        [ $# -ge 2 ] || usage
        eval "$variable=\$2"
        ;;
      *) usage ;;
    esac
    shift 2
  done
}

# make_scratch NAME [KEEP]: a fresh folder $work, removed when the runner
# exits, unless the environment variable named KEEP is 1 (then its path goes
# to standard error). INT and TERM end the runner with 130.
make_scratch() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/zembrix-$1.XXXXXX")
  scratch_keep=${2:-}
  trap remove_scratch EXIT
  trap 'exit 130' INT TERM
}

remove_scratch() {
  if [ -n "$scratch_keep" ] && [ "$(eval "echo \"\${$scratch_keep:-0}\"")" = 1 ]; then
    echo "$(basename "$0"): kept $work" >&2
  else
    rm -rf "$work"
  fi
}

# crlf: standard input as DOS text, CR LF whatever line ends it had.
crlf() {
  tr -d '\r' | sed 's/$/\r/'
}

# batch_then FILE LINE...: the batch file, then the lines, as DOS text. A
# last line of FILE without its line end would swallow the first LINE.
batch_then() {
  {
    tr -d '\r' < "$1"
    [ -z "$(tail -c 1 "$1")" ] || echo
    shift
    printf '%s\n' "$@"
  } | crlf
}

# copy_changed FROM TO INPUTS NAME...: the files under FROM (folders and all)
# that are not in INPUTS as they stand there, copied into TO; the NAMEs never.
copy_changed() {
  from=$1 to=$2 inputs=$3
  shift 3
  mkdir -p "$to"
  (cd "$from" && find . -type f) | sed 's|^\./||' | while IFS= read -r name; do
    for skipped in "$@"; do
      [ "$name" != "$skipped" ] || continue 2
    done
    if [ -f "$inputs/$name" ] && cmp -s "$from/$name" "$inputs/$name"; then
      continue
    fi
    mkdir -p "$to/$(dirname "$name")"
    cp "$from/$name" "$to/$name"
  done
}

# dos_lines FILE: its text lines, CR LF taken off; a line with LF alone, and
# a last line without its line end, are marked.
dos_lines() {
  awk '{ if (sub(/\r$/, "") == 0) $0 = $0 "<LF without CR>"; print }' "$1"
  if [ -s "$1" ] && [ -n "$(tail -c 1 "$1")" ]; then echo "<no line end>"; fi
}

# screen_lines FILE: screen rows or console text as lines, with CRs,
# trailing blanks and trailing empty lines cut.
screen_lines() {
  tr -d '\r' < "$1" | sed 's/ *$//' | awk '{ line[NR] = $0; if ($0 != "") last = NR }
    END { for (i = 1; i <= last; i++) print line[i] }'
}

# table_row FILE KEY: the row of a '|' table whose first field is KEY; lines
# starting with '#' are comments.
table_row() {
  grep -v '^#' "$1" | awk -F'|' -v key="$2" '{ name = $1; gsub(/ /, "", name) } name == key'
}

# row_fill "NAME..." ROW: a sed script that puts the row's fields, blanks cut,
# for @NAME@, one NAME per field in order.
row_fill() {
  echo "$2" | awk -F'|' -v names="$1" '
    NR == 1 { n = split(names, key, " ")
      for (i = 1; i <= NF && i <= n; i++) { v = $i; gsub(/^ +| +$/, "", v); printf "s|@%s@|%s|g\n", key[i], v } }'
}

# differs_from_expected WHO SYSTEM: false when $out/expected.txt and $report
# agree; else prints which results differ and the diff, and is true.
differs_from_expected() {
  diff -u "$out/expected.txt" "$report" > "$out/report.diff" && return 1
  echo "$1: $2's results differ from the expected ones (- expected, + $2):"
  cat "$out/report.diff"
}

# run_host MACHINE STDOUT STDERR ENV_OUT ARGUMENT...: the host program $host
# on MACHINE (a built-in name or a profile), with no terminal, as DOS would
# split the arguments; its exit code is the function's. With ENV_OUT, the
# shell's variables afterwards go there. Standard input is the caller's.
run_host() {
  machine_name=$1 stdout=$2 stderr=$3 env_out=$4
  shift 4
  ZEMBRIX_MACHINE=$machine_name ZEMBRIX_ENV_OUT=$env_out setsid -w "$host" "$@" \
    > "$stdout" 2> "$stderr"
}
