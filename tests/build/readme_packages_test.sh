#!/usr/bin/env bash
# The README's "Building from source" names the program's, the window's and
# the tests' Debian packages as scripts/packages.sh lists them.
#   readme_packages_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$source_dir/scripts/packages.sh"
status=0
for group in GAME WINDOW TEST; do
  declare -n packages="TRAFIKON_${group}_PACKAGES"
  if ! grep -qF "\`${packages[*]}\`" "$source_dir/README.md"; then
    echo "README.md does not name the $group packages of scripts/packages.sh: ${packages[*]}"
    status=1
  fi
done
exit $status
