#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it on this machine: its file
# list, control fields and maintainer scripts, the desktop entry and AppStream file against
# their validators and each other, the icons' sizes, that the extracted program finds its
# libraries, and (as root) an install and purge in a throwaway root.
# Usage: scripts/package-test.sh [PACKAGE.deb]   (with a package given, nothing is built)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

BUILD=${BUILD:-build}
app_id=$(node -p "require('./product.json').appId")
version=$(node -p "require('./product.json').version")
arch=$(dpkg --print-architecture)
icon_sizes=(16 24 32 48 64 128 256 512)
required_depends=(libwebkit2gtk-4.1-0 libgtk-3-0 libbrotli1
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-gl)

if (($#)); then
  deb=$1
else
  deb=$BUILD/noctavia_${version}_${arch}.deb
  if ! make --no-print-directory package BUILD="$BUILD"; then
    echo "package-test: make package failed" >&2
    echo "package checks: 0 passed, 1 failed"
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
extracted=$work/extracted
control=$work/control

passed=0 failed=0
# check NAME COMMAND...: one line per check, the command's output under a failure.
check() {
  local name=$1 output
  shift
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    [ -n "$output" ] && printf '%s\n' "$output" | sed 's/^/       /'
  fi
}

# Prints the differences and fails when the two texts differ.
same() { diff <(printf '%s\n' "$1") <(printf '%s\n' "$2"); }

expected_files() {
  printf '%s\n' /usr/bin/noctavia \
    "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" \
    /usr/share/doc/noctavia/copyright
  for size in "${icon_sizes[@]}"; do
    echo "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  done
}

holds_exactly_the_shipped_files() {
  local listed
  listed=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
  same "$(expected_files | sort)" "$listed"
}

files_owned_by_root_program_executable() {
  dpkg-deb --contents "$deb" | awk '
    $2 != "root/root" { print "not owned by root: " $6; bad = 1 }
    $6 == "./usr/bin/noctavia" { found = 1; if ($1 != "-rwxr-xr-x") { print "program mode " $1; bad = 1 } }
    END { if (!found) print "no ./usr/bin/noctavia"; exit bad || !found }'
}

copyright_is_current() {
  same "$(node scripts/picture-docs.mjs copyright /dev/stdout)" "$(cat "$extracted/usr/share/doc/noctavia/copyright")"
}

control_field_is() { same "$2" "$(dpkg-deb --field "$deb" "$1")"; }

# A package name counts only as a whole entry of Depends, with or without a version.
depends_on() {
  dpkg-deb --field "$deb" Depends | tr ',|' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -qx "$1" ||
    { echo "Depends: $(dpkg-deb --field "$deb" Depends)"; return 1; }
}

maintainer_script_ok() {
  local script=$control/$1
  [ -x "$script" ] || { echo "$1 missing or not executable"; return 1; }
  sh -n "$script"
}

desktop_value() { sed -n "s/^$1=//p" "$extracted/usr/share/applications/$app_id.desktop"; }

entry_names_shipped_files() {
  local icon exec
  icon=$(desktop_value Icon) exec=$(desktop_value Exec)
  for size in "${icon_sizes[@]}"; do
    [ -f "$extracted/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
      { echo "Icon=$icon has no ${size}x$size icon"; return 1; }
  done
  [ -x "$extracted/usr/bin/${exec%% *}" ] || { echo "Exec=$exec is not a shipped program"; return 1; }
}

metainfo_matches_entry_and_version() {
  local metainfo=$extracted/usr/share/metainfo/$app_id.metainfo.xml
  grep -q "<id>$app_id</id>" "$metainfo" || { echo "id is not $app_id"; return 1; }
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    { echo "launchable is not $app_id.desktop"; return 1; }
  # The first release listed is the newest, which must be the packaged one.
  same "$version" "$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -1 | sed 's/.*version="//; s/"$//')"
}

# The width and height stored in a PNG's header, as "WxH".
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

icon_is_its_folders_size() {
  local size=$1 file=$extracted/usr/share/icons/hicolor/$1x$1/apps/$app_id.png
  same "PNG" "$(head -c4 "$file" | tail -c3)" && same "${size}x$size" "$(png_size "$file")"
}

program_links() {
  local report
  report=$(ldd "$extracted/usr/bin/noctavia") || return 1
  ! grep 'not found' <<<"$report"
}

# Installs and purges the package in an empty root with its own dpkg database; the missing
# dependencies are forced (dpkg's warnings about them are shown only on failure), and the
# maintainer scripts run unchrooted against DPKG_ROOT.
install_and_purge_in_throwaway_root() {
  local root=$work/root data=home/someone/.local/share/$app_id
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/$data"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  echo '[]' >"$root/$data/saved-records"
  local log=$work/dpkg.log dpkg=(dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless)
  "${dpkg[@]}" --install "$deb" >"$log" 2>&1 || { cat "$log"; return 1; }
  [ -x "$root/usr/bin/noctavia" ] || { echo "program not installed"; return 1; }
  if command -v gtk-update-icon-cache >/dev/null; then
    [ -f "$root/usr/share/icons/hicolor/icon-theme.cache" ] || { echo "icon cache not refreshed"; return 1; }
  fi
  "${dpkg[@]}" --purge noctavia >"$log" 2>&1 || { cat "$log"; return 1; }
  [ ! -e "$root/usr/bin/noctavia" ] || { echo "program left after purge"; return 1; }
  [ -f "$root/$data/saved-records" ] || { echo "purge removed the user's data"; return 1; }
}

check "package file $deb exists" test -f "$deb"
[ -f "$deb" ] || { echo "package checks: $passed passed, $failed failed"; exit 1; }
dpkg-deb --extract "$deb" "$extracted"
dpkg-deb --control "$deb" "$control"

check "holds exactly the program, the menu entry, the AppStream file, the copyright file and the icons" holds_exactly_the_shipped_files
check "files owned by root, program executable" files_owned_by_root_program_executable
for field in "Package noctavia" "Version $version" "Architecture $arch"; do
  check "control field ${field% *} is ${field#* }" control_field_is "${field% *}" "${field#* }"
done
for package in "${required_depends[@]}"; do
  check "depends on $package" depends_on "$package"
done
for script in postinst postrm; do
  check "$script is an executable shell script" maintainer_script_ok "$script"
done
check "desktop-file-validate passes" desktop-file-validate "$extracted/usr/share/applications/$app_id.desktop"
check "appstreamcli validate passes" appstreamcli validate --no-net "$extracted/usr/share/metainfo/$app_id.metainfo.xml"
check "the entry's Icon and Exec name shipped files" entry_names_shipped_files
check "the AppStream file launches the entry and describes $version" metainfo_matches_entry_and_version
for size in "${icon_sizes[@]}"; do
  check "${size}x$size icon is a ${size}x$size PNG" icon_is_its_folders_size "$size"
done
check "the extracted program finds all its libraries" program_links
check "the copyright file credits every real picture of content/provenance.json" copyright_is_current
if [ "$(id -u)" -eq 0 ]; then
  check "installs into a throwaway root; purging keeps the user's data" install_and_purge_in_throwaway_root
else
  echo "skip install into a throwaway root (needs root)"
fi

echo "package checks: $passed passed, $failed failed"
((failed == 0))
