# Sourced by the runners: screen rows or console text as lines, with CRs,
# trailing blanks and trailing empty lines cut.
screen_lines() {
  tr -d '\r' < "$1" | sed 's/ *$//' | awk '{ line[NR] = $0; if ($0 != "") last = NR }
    END { for (i = 1; i <= last; i++) print line[i] }'
}
