#!/bin/sh
# The include rule, clang-format and clang-tidy over our own C++ sources;
# exits non-zero on any finding. With no argument it runs as the tier does:
# the lint presets configure and build the host side's compile commands (and
# the help text's packed image, which the build writes), and the lint build's
# one test runs this script again with that build's folder.
set -eu
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  cmake --preset lint >/dev/null
  cmake --build --preset lint >/dev/null
  exec ctest --preset lint
fi
tidy_build=$1

python3 scripts/check_layers.py

sources=$(git ls-files '*.cpp' '*.h' | grep -E '^(src|tests|tools)/')
echo "clang-format: $(echo "$sources" | wc -l) files"
# shellcheck disable=SC2086
clang-format --dry-run -Werror $sources

# The DOS objects' flags are g++'s alone: the lint build is the host side's.
tidy_sources=$(git ls-files 'src/*.cpp' 'tools/*.cpp' | grep -v '^src/platform/dos/')
echo "clang-tidy: $(echo "$tidy_sources" | wc -l) files"
echo "$tidy_sources" | xargs -P "$(nproc)" -n 1 clang-tidy -p "$tidy_build" --quiet 2>&1 |
  grep -E 'warning:|error:' && exit 1
echo "lint: clean"
