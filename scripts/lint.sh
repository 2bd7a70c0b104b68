#!/bin/sh
# The include rule, clang-format and clang-tidy over our own C++ sources;
# exits non-zero on any finding.
set -eu
cd "$(dirname "$0")/.."

python3 scripts/check_layers.py

sources=$(git ls-files '*.cpp' '*.h' | grep -E '^(src|tests|tools)/')
echo "clang-format: $(echo "$sources" | wc -l) files"
# shellcheck disable=SC2086
clang-format --dry-run -Werror $sources

# A host-only configuration: the DOS objects' flags are g++'s alone.
tidy_build=${TIDY_BUILD:-build-tidy}
cmake -S . -B "$tidy_build" -DZEMBRIX_DOS=OFF -DZEMBRIX_TESTS=OFF >/dev/null
# The help text's packed image is written by the build.
cmake --build "$tidy_build" --target zembrix_help_image >/dev/null
tidy_sources=$(git ls-files 'src/*.cpp' 'tools/*.cpp' | grep -v '^src/platform/dos/')
echo "clang-tidy: $(echo "$tidy_sources" | wc -l) files"
echo "$tidy_sources" | xargs -P "$(nproc)" -n 1 clang-tidy -p "$tidy_build" --quiet 2>&1 |
  grep -E 'warning:|error:' && exit 1
echo "lint: clean"
