"""What the tests of the configuration window's pages share: the window's place and its tabs, a
change made and seen on the page, a start on the window, an Arduino board as they read it."""
import os
import time

from harness import (ArduinoBoard, check, console_up, region_changes, settled_region, start_with_window,
                     wait_until)

WX, WY = 100, 200                       # the configuration window's origin in the shipped show
PX, PY = WX, WY + 40                    # its panel: every page's origin
SAVE_CFG = (PX + 765, PY + 265)
SHOW = os.path.join("saves", "last_save")
NODE = "127.0.0.2"


def tab(page):
    """The centre of the tab of page 1..7."""
    return WX + 100 + 100 * (page - 1) + 45, WY + 25


def click_and_see(c, point, region, label, keys=()):
    """Keys typed (a number for the field), a click, and the region where the page shows the
    change: it must change. The pointer is over the point first, so that a hover is no change."""
    if keys:
        c.key(*keys)
    c.move(*point)
    before = settled_region(c, region)
    c.click(*point)
    check(region_changes(c, region, before), label)


def digits(text):
    return [{".": "comma"}.get(ch, ch) for ch in text]


def start_on_config(c, prepare=None, page=None):
    """A first run writes the show, prepare(folder) edits it, a second run opens on the
    configuration window; the tab of page is clicked."""
    start_with_window(c, 920, prepare=prepare)
    if page:
        x, y = tab(page)
        click_and_see(c, (x, y), (x - 40, y - 15, 20, 30), f"the tab of page {page} lights")


def restart(c, runs):
    c.start()
    console_up(c, runs=runs)


def values(path):
    """The value lines of a settings file (comments left out), each cut at its slashes."""
    with open(path) as f:
        rows = [line for line in f.read().splitlines() if line.strip() and not line.startswith("#")]
    return [[v.strip() for v in row.split("/")] for row in rows]


def slot(slots, channel):
    return slots[channel - 1]


class Board(ArduinoBoard):
    """The board as these tests read it: its exchanges counted, their frames of pins."""

    def exchanges(self):
        return self.read().count(b"DO/")

    def last_frame(self):
        data = self.read()
        start = data.rfind(b"DO/")
        end = data.find(b"ED/", start)
        return data[start:end + 3] if start >= 0 and end > start else None

    def wait_frame(self, frame, timeout=10):
        return wait_until(lambda: self.read().count(frame) >= 2, timeout)

    def rate(self, seconds=3.0):
        """Exchanges a second, counted over a few seconds."""
        first = self.exchanges()
        time.sleep(seconds)
        return (self.exchanges() - first) / seconds


def frame_of(pins):
    return b"DO/" + bytes(pins) + b"ED/"
