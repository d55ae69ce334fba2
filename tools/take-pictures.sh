#!/usr/bin/env bash
# Takes the README's pictures from a real terminal: xterm, 80x25, under Xvfb,
# running the built programs on a scratch copy of the example board.
# Installs what it needs when missing (Debian's xvfb, xterm, x11-apps,
# imagemagick, fonts-dejavu-core, faketime, ansilove; chromium for the web
# page when it is there). Writes docs/pictures/*.png.
# Usage: tools/take-pictures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps pictures
build=$(cd "${1:-build}" && pwd)
out=$PWD/docs/pictures
mkdir -p "$out"

board=$(mktemp -d "${TMPDIR:-/tmp}/kalendo-pictures.XXXXXX")
cp -R examples/board/. "$board"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$board"' EXIT
sleep 1

# shoot NAME COMMAND: runs COMMAND in the board directory in a fresh xterm
# and saves the window as NAME.png once it has drawn.
shoot() {
  local name=$1 command=$2
  DISPLAY=$display LANG=C.UTF-8 xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' \
    -fs 13 -bg black -fg grey80 -u8 -hold -title kalendo \
    -e bash -c "cd '$board' && $command" &
  local terminal=$!
  sleep 2
  local window
  window=$(DISPLAY=$display xwininfo -root -tree | awk '/"kalendo"/ {print $1; exit}')
  DISPLAY=$display xwd -silent -id "$window" | convert xwd:- "$out/$name.png"
  kill "$terminal" 2>/dev/null || true
  wait "$terminal" 2>/dev/null || true
  echo "wrote docs/pictures/$name.png"
}

shoot countdown "faketime '1993-01-02 08:00:00' '$build/kalendo'; tput cup 20 0"
if [ -x "$build/kalsetup" ]; then
  shoot setup "rm -f KALENDO.CFG; '$build/kalsetup'"
  # The setup box was left unanswered: the board's KALENDO.CFG back for the
  # countdowns below.
  cp examples/board/KALENDO.CFG "$board/"
fi
shoot starter-screen "'$build/kalview' screens/XMAS.BBS"

# A German and a Russian board's countdown as their callers see it, in the
# board's own words, language and code page, with a title of its own list.
(cd "$board" &&
  printf 'OHNE  Jan 6 = Heilige Drei Könige -> Heilige Drei Könige\n' >de.occ &&
  printf 'language = de\r\noccasions = de.occ\r\nbanner = Mailbox am Deich\r\ncontact = Daten 040-555-0199   FidoNet 2:240/5\r\n' >KALENDO-de.INI &&
  printf 'ROZH  Jan 7 = Рождество -> Рождество Христово\n' >ru.occ &&
  printf 'language = ru\r\ncodepage = 866\r\noccasions = ru.occ\r\nbanner = Станция Полярная\r\ncontact = Тел. 8-812-555-0199  FidoNet 2:5030/5\r\n' >KALENDO-ru.INI)
for language in de ru; do
  shoot "countdown-$language" "cp KALENDO-$language.INI KALENDO.INI &&
    faketime '1993-01-02 08:00:00' '$build/kalendo' >/dev/null &&
    '$build/kalview' HELLO1.BBS"
done
rm -f "$board/KALENDO.INI"

# A Swedish board nine days before Midsummer Eve, with the built-in list se.
(cd "$board" &&
  printf 'language = sv\r\noccasions = se\r\nzone = Europe/Stockholm\r\nbanner = Mälardalens BBS\r\ncontact = Data 08-555 01 99   FidoNet 2:201/5\r\n' >KALENDO-sv.INI)
shoot countdown-sv-midsummer "cp KALENDO-sv.INI KALENDO.INI &&
  faketime '2026-06-10 08:00:00' '$build/kalendo' >/dev/null &&
  '$build/kalview' HELLO1.BBS"
rm -f "$board/KALENDO.INI"

# The countdown as a caller of an ANSI board sees it: kalendo's file in the
# ansi dialect, drawn by ansilove in the PC's own font.
(cd "$board" && printf 'dialect = ansi\r\n' >KALENDO.INI &&
  faketime '1993-01-02 08:00:00' "$build/kalendo" >/dev/null &&
  ansilove -q -o "$out/countdown-ansi.png" HELLO1.BBS >/dev/null)
echo "wrote docs/pictures/countdown-ansi.png"

# The board's web page of the same day in headless Chromium (Debian's
# chromium), the page opened as it is, under its own content policy.
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$browser" ]; then
  (cd "$board" && printf 'output = html today.html\r\n' >KALENDO.INI &&
    faketime '1993-01-02 08:00:00' "$build/kalendo" >/dev/null)
  profile=$(mktemp -d "${TMPDIR:-/tmp}/kalendo-chromium.XXXXXX")
  sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)  # Chromium refuses root
  "$browser" --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --hide-scrollbars "${sandbox[@]}" --user-data-dir="$profile" \
    --window-size=700,330 --screenshot="$out/countdown-html.png" \
    "file://$board/today.html" >/dev/null 2>&1
  rm -rf "$profile"
  echo "wrote docs/pictures/countdown-html.png"
fi
