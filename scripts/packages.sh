# Debian packages the build, the tests and the game need. Sourced by the scripts;
# the build names the lists below when they are missing, so each of those stays
# on one line.
# The program: JSON for its state dumps (the tests read them back with it).
TRAFIKON_GAME_PACKAGES=(nlohmann-json3-dev)
# The window: SDL2, its font library, fontconfig and libpng, found by pkg-config.
TRAFIKON_WINDOW_PACKAGES=(pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev zlib1g-dev)
# The tests: GoogleTest.
TRAFIKON_TEST_PACKAGES=(libgtest-dev libgmock-dev)
# The browser page and its test: Debian's emscripten (its JS optimizer needs
# node-acorn), the faces the page ships, headless chromium through chromedriver,
# python3 for the test's driver and the one-line server.
TRAFIKON_WEB_PACKAGES=(emscripten node-acorn fonts-liberation chromium chromium-driver python3)
TRAFIKON_PACKAGES=(
  cmake ninja-build g++
  # The linker that lays the program out in the order a start-up runs it.
  lld
  "${TRAFIKON_GAME_PACKAGES[@]}"
  "${TRAFIKON_WINDOW_PACKAGES[@]}"
  # The narrow faces fontconfig finds for the window.
  fonts-dejavu-extra fonts-liberation
  "${TRAFIKON_TEST_PACKAGES[@]}"
  # The install test: the validators of the desktop entry and of the AppStream metadata.
  desktop-file-utils appstream
  # The manual page test: groff.
  groff-base
  libbenchmark-dev
  # The whole-program tests: other users, namespaces.
  util-linux
  # The window smoke test and the measurements: a virtual X display and real key events.
  xvfb xauth xdotool x11-utils time
  # The frame's pointer test: xwd, for the window as X shows it.
  x11-apps
  # The fuzz targets and the second compiler: clang with libFuzzer and its sanitizers.
  clang libclang-rt-14-dev
)

# Installs what is missing of the packages named (all of TRAFIKON_PACKAGES
# without a name) when run as root; otherwise names it and stops.
trafikon_install_packages() {
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${TRAFIKON_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}
