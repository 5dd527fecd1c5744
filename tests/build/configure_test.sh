#!/usr/bin/env bash
# Configures the project as builders without some packages would, each case
# in a fresh folder: it must stop naming the Debian packages to install, or,
# with the options that do without them, succeed.
#   configure_test.sh SOURCE_DIR CMAKE GENERATOR CXX
set -uo pipefail
source_dir=$1 cmake=$2 generator=$3 cxx=$4
source "$source_dir/scripts/packages.sh"
game="apt-get install ${TRAFIKON_GAME_PACKAGES[*]}"
window="apt-get install ${TRAFIKON_WINDOW_PACKAGES[*]}"
tests="apt-get install ${TRAFIKON_TEST_PACKAGES[*]}"
headless="-DTRAFIKON_WINDOW=OFF"
no_gtest="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
no_json="-DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON"
no_pkgconfig="PKG_CONFIG_LIBDIR=/nonexistent"

work=$(mktemp -d "${TMPDIR:-/tmp}/trafikon-configure-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
n=0

# expect NAME ok|stops TEXT ENVIRONMENT OPTIONS: TEXT must appear in the output.
expect() {
  local name=$1 outcome=$2 text=$3 environment=$4 options=$5 status
  n=$((n + 1))
  # shellcheck disable=SC2086  # the environment and the options are word lists
  env $environment "$cmake" -S "$source_dir" -B "$work/$n" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    $options >"$work/$n.log" 2>&1
  status=$?
  if { [ "$outcome" = ok ] && [ $status -ne 0 ]; } || { [ "$outcome" = stops ] && [ $status -eq 0 ]; }; then
    echo "FAIL $name: expected the configure step to $outcome, it exited with $status"
    failures=$((failures + 1))
  elif ! grep -qF -- "$text" <(tr -s ' \n' ' ' <"$work/$n.log"); then
    echo "FAIL $name: the output does not say: $text"
    failures=$((failures + 1))
  else
    echo "ok   $name"
    return
  fi
  sed 's/^/     | /' "$work/$n.log"
}

#      case                                 outcome  text                        environment     options
expect "no SDL2 packages"                   stops    "$window"                   "$no_pkgconfig" ""
expect "no pkg-config"                      stops    "$window"                   ""              "-DPKG_CONFIG_EXECUTABLE=/nonexistent"
expect "no SDL2, headless only"             ok       "Generating done"           "$no_pkgconfig" "$headless"
expect "no GoogleTest"                      stops    "$tests"                    ""              "$headless $no_gtest"
expect "no nlohmann-json, game alone"       stops    "$game"                     ""              "$headless $no_json -DBUILD_TESTING=OFF"
expect "no SDL2 nor GoogleTest, game alone" ok       "Generating done"           "$no_pkgconfig" "$headless $no_gtest -DBUILD_TESTING=OFF"
expect "no lld, linked unordered"           ok       "ld.lld not found"          ""              "$headless -DTRAFIKON_LLD=/nonexistent/ld.lld"
expect "fuzz targets without the tests"     stops    "it needs BUILD_TESTING=ON" ""              "$headless -DTRAFIKON_FUZZ=ON -DBUILD_TESTING=OFF"

[ $failures -eq 0 ]
