#!/usr/bin/env python3
"""Checks the html dialect in a real browser: headless Chromium renders the
page that `kalview --to html` makes of the countdown screen (kalendo's file
for 2 January 1993) and of a starter screen, and every cell of the
screenshot must show the background and foreground colour that kalview's
own showing of the at-codes file has in that cell, in an 80x25 tmux
terminal; the text of the page must be the text of that terminal.

The page is opened as it is, with its own Content-Security-Policy, so the
colours are only right when the browser allows its style.

Usage: html_page_browser.py KALENDO KALVIEW STARTER_SCREEN
Exits 0 when every cell agrees, 1 otherwise, 77 (skipped, as CTest counts
it) with the reason when Chromium, tmux, faketime or Pillow is missing.
"""
import base64
import hashlib
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77

# The PC text palette, index by index, as the page's style sheet gives it.
PALETTE = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00),
           (0x00, 0xAA, 0xAA), (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA),
           (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55),
           (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
           (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55),
           (0xFF, 0xFF, 0xFF)]
# ANSI colour order (red before blue) to the PC's (blue before red).
PC_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]
COLUMNS, ROWS = 80, 25


def skip(reason):
    print("html_page_browser: skipped: %s" % reason)
    sys.exit(SKIPPED)


def browser():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    skip("no Chromium; install the Debian package chromium")


def chromium(page, *arguments):
    """Runs headless Chromium on the file `page` and gives its output."""
    profile = tempfile.mkdtemp(prefix="kalendo-chromium-")
    command = [browser(), "--headless", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync",
               "--force-prefers-reduced-motion", "--hide-scrollbars",
               "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses to start as root
    try:
        return subprocess.run(command + list(arguments) + ["file://" + page],
                              capture_output=True, timeout=120,
                              check=True).stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def terminal_cells(kalview, display_file):
    """kalview's showing of `display_file` in an 80x25 tmux terminal, row by
    row: (character, foreground, background) per cell, in PC colours."""
    socket = "kalendo-html-%d" % os.getpid()
    tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
    try:
        # The session ends with kalview, or after two minutes at most.
        subprocess.run(tmux + ["new-session", "-d", "-x", str(COLUMNS), "-y",
                               str(ROWS), "timeout 120 %s %s" %
                               (kalview, display_file)], check=True)
        previous, capture = None, None
        for _ in range(100):  # until the screen stops changing
            time.sleep(0.1)
            capture = subprocess.run(
                tmux + ["capture-pane", "-p", "-e", "-N"],
                capture_output=True, check=True).stdout.decode("utf-8")
            if capture == previous and capture.strip():
                break
            previous = capture
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)
    rows = []
    foreground, background = 7, 0
    for line in capture.split("\n")[:ROWS]:
        row = []
        for part in re.split(r"(\x1b\[[0-9;]*m)", line):
            if part.startswith("\x1b["):
                codes = [int(c or 0) for c in part[2:-1].split(";")]
                for code in codes:
                    if code == 0:
                        foreground, background = 7, 0
                    elif code == 39:
                        foreground = 7
                    elif code == 49:
                        background = 0
                    elif 30 <= code <= 37:
                        foreground = PC_ORDER[code - 30]
                    elif 90 <= code <= 97:
                        foreground = 8 + PC_ORDER[code - 90]
                    elif 40 <= code <= 47:
                        background = PC_ORDER[code - 40]
                    elif 100 <= code <= 107:
                        background = 8 + PC_ORDER[code - 100]
                continue
            row.extend((char, foreground, background) for char in part)
        rows.append(row)
    return rows


class PreText(html.parser.HTMLParser):
    """The text of the page's <pre>, as a reader selects it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inside, self.text = False, ""

    def handle_starttag(self, tag, attrs):
        self.inside = self.inside or tag == "pre"

    def handle_endtag(self, tag):
        if tag == "pre":
            self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.text += data


def nearest(pixel):
    """The palette index nearest to an RGB pixel, with its distance."""
    distances = [sum((a - b) ** 2 for a, b in zip(pixel[:3], colour))
                 for colour in PALETTE]
    index = min(range(16), key=distances.__getitem__)
    return index, distances[index]


def commonest(image, left, top, width, height, leave_out=None):
    """The palette colour most of one cell's inner pixels show, other than
    `leave_out`; None when none does. Anti-aliased pixels far from every
    colour are not counted; one pixel in two each way is enough."""
    counts = {}
    for y in range(int(top) + 4, int(top + height) - 3, 2):
        for x in range(int(left) + 4, int(left + width) - 3, 2):
            index, distance = nearest(image.getpixel((x, y)))
            if distance <= 3 * 12 ** 2 and index != leave_out:
                counts[index] = counts.get(index, 0) + 1
    return max(counts, key=counts.get) if counts else None


def screenshot(page, shot):
    """Chromium's picture of `page`, three device pixels a CSS pixel so that
    thin strokes have pixels of their own colour, not only blends."""
    from PIL import Image
    chromium(page, "--window-size=900,500", "--force-device-scale-factor=3",
             "--screenshot=" + shot)
    return Image.open(shot).convert("RGB")


def box_extent(image):
    """The bounding box of the pixels in the palette's blue."""
    from PIL import ImageChops
    channels = [channel.point(lambda v, want=want: 255 if v == want else 0)
                for channel, want in zip(image.split(), PALETTE[1])]
    mask = ImageChops.multiply(ImageChops.multiply(channels[0], channels[1]),
                               channels[2])
    return mask.getbbox()


def main():
    if len(sys.argv) != 4:
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 2
    kalendo, kalview, starter = (os.path.abspath(a) for a in sys.argv[1:])
    for tool, package in (("tmux", "tmux"), ("faketime", "faketime")):
        if not shutil.which(tool):
            skip("no %s; install the Debian package %s" % (tool, package))
    try:
        import PIL.Image  # noqa: F401 (screenshot and box_extent use it)
    except ImportError:
        skip("no Pillow; install the Debian package python3-pil")
    browser()
    failures = []
    with tempfile.TemporaryDirectory(prefix="kalendo-html-") as board:
        with open(os.path.join(board, "KALENDO.CFG"), "wb") as config:
            config.write(b"%s/\r\n%s/COUNTDOWN.BBS\r\n"
                         % (board.encode(), board.encode()))
        subprocess.run(["faketime", "1993-01-02 12:00:00", kalendo],
                       cwd=board, check=True, stdout=subprocess.DEVNULL)
        countdown = os.path.join(board, "COUNTDOWN.BBS")
        grid = None
        for name, display_file in (("countdown", countdown),
                                   ("starter screen", starter)):
            page = os.path.join(board, "page.html")
            with open(page, "wb") as out:
                out.write(subprocess.run([kalview, "--to", "html",
                                          display_file], check=True,
                                         capture_output=True).stdout)
            with open(page, encoding="utf-8") as source:
                contents = source.read()
            style = re.search(r"<style>(.*)</style>", contents, re.S).group(1)
            digest = base64.b64encode(
                hashlib.sha256(style.encode("utf-8")).digest()).decode()
            if "'sha256-%s'" % digest not in contents:
                failures.append("%s: the policy does not name the style's "
                                "digest %s" % (name, digest))
            cells = terminal_cells(kalview, display_file)
            # The text: the page's lines are the terminal's rows.
            parser = PreText()
            parser.feed(chromium(page, "--dump-dom").decode("utf-8"))
            page_lines = [l.rstrip() for l in parser.text.split("\n")]
            shown = ["".join(c[0] for c in row).rstrip() for row in cells]
            while page_lines and not page_lines[-1]:
                page_lines.pop()
            while shown and not shown[-1]:
                shown.pop()
            if page_lines != shown:
                failures.append("%s: the page's text differs from kalview's:"
                                "\n page: %r\n kalview: %r"
                                % (name, page_lines, shown))
            image = screenshot(page, os.path.join(board, "page.png"))
            # The backgrounds alone, from a copy of the page whose text is
            # transparent (it cannot keep the policy, which names the style
            # by its digest).
            bare = os.path.join(board, "bare.html")
            with open(bare, "w", encoding="utf-8") as out:
                out.write(re.sub(r'<meta http-equiv="Content-Security-Policy"'
                                 r'[^>]*>', "", contents).replace(
                                     "</style>",
                                     "span{color:transparent!important}"
                                     "</style>"))
            backgrounds = screenshot(bare, os.path.join(board, "bare.png"))
            if grid is None:
                # The countdown's box, background blue, spans columns 17 to
                # 57 and rows 4 to 13: the cells' size and place follow.
                x0, y0, x1, y1 = box_extent(backgrounds)
                width, height = (x1 - x0) / 41, (y1 - y0) / 10
                grid = (x0 - 16 * width, y0 - 3 * height, width, height)
            left, top, width, height = grid
            for r, row in enumerate(cells):
                for c, (char, foreground, background) in enumerate(row):
                    place = (left + c * width, top + r * height, width,
                             height)
                    where = "%s: row %d column %d (%r): " % (
                        name, r + 1, c + 1, char)
                    want = background & 7  # the page shows 8-15 as blink
                    got = commonest(backgrounds, *place)
                    if got != want:
                        failures.append(where + "background %s, kalview %d"
                                        % (got, want))
                    elif char.strip() and foreground != want:
                        got = commonest(image, *place, leave_out=want)
                        if got != foreground:
                            failures.append(where + "foreground %s, kalview "
                                            "%d" % (got, foreground))
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("html_page_browser: %d differences" % len(failures))
        return 1
    print("html_page_browser: every cell of both pages as kalview shows it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
