#!/usr/bin/env bash
# Installs the build into a temporary tree (DESTDIR, so the prefix is moved as
# a packager's is), checks what landed where and the desktop files with their
# validators, then plays the installed program headless as another user
# would: the prefix read-only, the scores in the user's data folder, the
# sounds from the installed data folder; and a copy of it made portable.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID MARKER [WINDOW_MODULE]
# WINDOW_MODULE, where the window module goes in the prefix, is given when the
# build has a window: the installed program then also opens an invisible one.
set -euo pipefail
build=$1 source=$2 version=$3 app_id=$4 marker=$5 module=${6:-}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /opt/trafikon >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
prefix="$work/root/opt/trafikon"
share="$prefix/share"

expected=(bin/trafikon share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/trafikon.6
  share/doc/trafikon/LICENSE share/doc/trafikon/README.md)
for size in 16 24 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x$size/apps/$app_id.png); done
for sound in cashreg clap copchase dump hospital jaildoor store; do expected+=(share/trafikon/$sound.wav); done
[ -z "$module" ] || expected+=("$module")
for file in "${expected[@]}"; do [ -s "$prefix/$file" ] || fail "the install has no $file"; done
found=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$found" = "$wanted" ] || fail "the install holds other files than expected:
$(diff <(echo "$wanted") <(echo "$found") || true)"
# Each file the manifest names is one that was installed, for `xargs rm`.
[ "$(sed "s|^$work/root/opt/trafikon/||;s|^/opt/trafikon/||" "$build/install_manifest.txt" | sort)" = "$wanted" ] ||
  fail "install_manifest.txt does not list exactly the installed files"
head -c 8 "$share/icons/hicolor/48x48/apps/$app_id.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
  fail "the 48x48 icon is no PNG"

desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli refused the metadata"
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata does not name the release $version"
# The three name one another: the entry its icon, the metadata the entry.
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata launches another desktop entry"

installed="$prefix/bin/trafikon"
[ "$("$installed" --version)" = "trafikon $version" ] || fail "--version does not say trafikon $version"
grep -qF "$marker" "$source/README.md" || fail "README.md does not name the portable marker $marker"

# The user: root in CI, so played as nobody, who may not write the prefix.
run_as=()
if [ "$(id -u)" -eq 0 ]; then run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
chmod -R a-w "$work/root"
home="$work/home"
mkdir -m 777 "$home"
# File > Sounds on, a new game in the Bronx (seed 7: no news to close first),
# and its finance screen, which rings the till.
printf 'soft2\ndown\ndown\naction\nsoft2\naction\ndown\naction\nright\n' >"$work/sounds.keys"
chmod 644 "$work/sounds.keys"
play() {  # ENVIRONMENT... -- ARGS...
  local env_args=()
  while [ "$1" != -- ]; do env_args+=("$1"); shift; done
  shift
  env -i PATH=/usr/bin:/bin "${env_args[@]}" "${run_as[@]}" "${program:-$installed}" --headless "$@"
}

play HOME="$home" TRAFIKON_SOUND_LOG="$home/sounds.log" -- --seed 7 --keys "$work/sounds.keys" 2>"$work/err" ||
  fail "the installed program failed: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "the installed program said: $(cat "$work/err")"
[ -f "$home/.local/share/trafikon/Trafikon.dat" ] || fail "no score file in ~/.local/share/trafikon"
for folder in .local .local/share .local/share/trafikon; do
  [ "$(stat -c %a "$home/$folder")" = 700 ] || fail "~/$folder was not made private (0700)"
done
[ "$(cat "$home/sounds.log")" = "$share/trafikon/cashreg.wav" ] ||
  fail "the sound was looked for elsewhere: $(cat "$home/sounds.log")"

# A whole recorded game: the same score file, now in $XDG_DATA_HOME/trafikon.
mkdir -m 777 "$work/xdg"
play HOME="$home" XDG_DATA_HOME="$work/xdg" -- --keys "$source/tests/replays/trading_game.keys" 2>"$work/err" ||
  fail "the recorded game failed: $(cat "$work/err")"
cmp -s "$work/xdg/trafikon/Trafikon.dat" "$source/tests/replays/trading_game.scores" ||
  fail "the recorded game left another score file in \$XDG_DATA_HOME/trafikon"

# A home the user may not write: the game still runs, its score file's box
# and two lines of standard error saying which folder failed and why.
readonly_home="$work/readonly-home"
mkdir -m 755 "$readonly_home"
[ -n "${run_as[*]}" ] || chmod 555 "$readonly_home"
mkdir -m 777 "$work/tmp"
if play HOME="$readonly_home" TMPDIR="$work/tmp" -- --keys "$work/sounds.keys" --dump-state "$work/tmp/state.json" \
  2>"$work/err"; then
  fail "a score file that could not be made did not make the headless run fail"
fi
[ "$(cat "$work/err")" = "trafikon: cannot make the data folder $readonly_home/.local/share/trafikon: Permission denied
trafikon: cannot create the score file $readonly_home/.local/share/trafikon/Trafikon.dat: No such file or directory" ] ||
  fail "a home that may not be written was told otherwise: $(cat "$work/err")"
[ -s "$work/tmp/state.json" ] || fail "the game did not run without its data folder"

# No HOME and no XDG_DATA_HOME: refused, saying why, nothing written.
if play -- 2>"$work/err"; then fail "the program ran without a folder for its scores"; fi
grep -q "^trafikon: no folder for the score file: HOME is not set" "$work/err" ||
  fail "no clear message without HOME: $(cat "$work/err")"

# The window: its module found from the moved prefix, relative to the program.
if [ -n "$module" ]; then
  : >"$work/empty.keys"
  chmod 644 "$work/empty.keys"
  env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$source/tests/sdl/lsan_suppressions.txt" "${run_as[@]}" \
    "$installed" --keys "$work/empty.keys" 2>"$work/err" || fail "the installed window did not open: $(cat "$work/err")"
fi

[ "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)" = "$wanted" ] || fail "the run wrote into the prefix"

# The same program copied with its sounds and the marker to a folder of its
# own (a USB stick) is portable: everything stays beside it, HOME untouched.
stick="$work/stick"
mkdir -m 777 "$stick"
cp "$installed" "$share"/trafikon/*.wav "$stick"/
touch "$stick/$marker"
mkdir -m 777 "$work/home2"
program="$stick/trafikon" play HOME="$work/home2" TRAFIKON_SOUND_LOG="$stick/sounds.log" -- --seed 7 --keys "$work/sounds.keys" 2>"$work/err" ||
  fail "the portable copy failed: $(cat "$work/err")"
[ -f "$stick/Trafikon.dat" ] || fail "the portable copy kept no score file beside itself"
[ -z "$(ls -A "$work/home2")" ] || fail "the portable copy wrote into HOME: $(ls -A "$work/home2")"
[ "$(cat "$stick/sounds.log")" = "$stick/cashreg.wav" ] ||
  fail "the portable copy looked for its sound elsewhere: $(cat "$stick/sounds.log")"
echo "installed, validated and played from $prefix"
