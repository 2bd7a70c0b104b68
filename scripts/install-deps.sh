#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# Without root it prints the one apt-get line to run instead.
set -eu

PACKAGES="cmake make g++ binutils dosbox libtomlplusplus-dev googletest libgtest-dev clang
libclang-rt-14-dev clang-format clang-tidy tmux valgrind python3 qemu-system-x86 mtools socat zip
unzip libunicorn-dev"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
