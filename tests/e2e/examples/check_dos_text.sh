#!/bin/sh
# check_dos_text.sh FILE...: every line ends in CR LF, holds only printable
# ASCII and fits in 80 columns, as DOS's COPY, TYPE and batch files want.
status=0
for file in "$@"; do
  if ! LC_ALL=C awk -v name="$file" '
    {
      if (substr($0, length($0)) != "\r") { printf "%s:%d: no CR before LF\n", name, NR; bad = 1 }
      sub(/\r$/, "")
      if ($0 ~ /[^ -~]/) { printf "%s:%d: not printable ASCII\n", name, NR; bad = 1 }
      if (length($0) > 80) { printf "%s:%d: longer than 80 columns\n", name, NR; bad = 1 }
    }
    END { exit bad }' "$file"; then
    status=1
  fi
  if [ -n "$(tail -c 1 "$file")" ]; then
    echo "$file: the last line has no line end"
    status=1
  fi
done
exit $status
