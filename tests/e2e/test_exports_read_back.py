"""The PDF and ASCII exports of a small show, started from the save window as the operator does
and read back with independent tools.

The show (memories with levels, times, texts, a link, an exclusion and a banger; fixture names;
a patch with a curve; two channel docks) is written into the saved show files after a first
run. The PDF (memories, channels, patch per channels and per dimmers) must pass qpdf --check,
have A4 pages, and its text as pdftotext -bbox reads it must be line for line, page for page,
what the document's layout gives: each line at its place, the bands, the page breaks at line
52 and every page's number. The ASCII cue file must hold exactly the show's cues, patch and
docks; imported into a fresh show, it gives the same memories, patch and docks back (read in
the saved show files after SIGTERM)."""
import html
import os
import re
import struct
import subprocess

from harness import (CHANNEL_ROWS, DOCKS, Console, check, confirm, main, region_changes, settled_region,
                     start_with_window, wait_until, write_show_file)

WX, WY = 200, 200                      # the save window's origin in the shipped show
BX, BY = WX + 20, WY + 85              # its browser
TAB = (WX + 360, WY + 25)
NAME_FIELD = (BX + 100, BY + 357)
EXPORT_BUTTON, IMPORT_BUTTON = (BX + 75, BY + 405), (BX + 175, BY + 405)
PDF_FLAGS = {"memories": 0, "channels": 2, "patch per channels": 3, "patch per dimmers": 4}
REMOTE_FLAG = 23                        # the last section, the remote's pages

SHOW = os.path.join("saves", "last_save")
TEXT = 25                               # a text field of the show tables: 24 characters and a byte
FADERS = 48
EMPTY_DOCK = 9

# --- the fixture show ---------------------------------------------------------------------

# index: (text, annotation, (delay in, in, delay out, out), linked, excluded, banger, {channel: level})
MEMORIES = {
    10: ("Ouverture", "Entr\u00e9e public", (0.5, 2.5, 1.0, 4.0), False, False, 0, {1: 255, 12: 128, 100: 1}),
    25: ("Jardin", "", (0.0, 3.0, 0.0, 3.0), True, False, 3, {5: 64, 99: 200}),
    125: ("Noir final", "", (0.0, 1.5, 2.0, 6.0), False, True, 0, {}),
    400: ("Grand tableau", "cyclo", (1.5, 8.0, 0.0, 12.0), False, False, 0, {c: 8 * c for c in range(1, 31)}),
}
# eight more, to carry the memories over a page
MEMORIES.update({500 + 10 * k: (f"Suite {k}", "", (0.0, 2.0 + k, 0.0, 3.0), k % 2 == 1, False, 0,
                                {c: 40 + 10 * (c - 200) for c in range(200 + k, 212 + k)}) for k in range(8)})
BANGER_NAMES = {3: "Tonnerre"}
FIXTURES = {1: "Face cour", 3: "Contre", 20: "Cyclo", 30: "Douche 8"}
PATCH = {1: 1, 2: 1, 5: 3, 9: 3, 12: 12, 100: 100, **{d: 20 for d in range(20, 30)},
         **{d: 30 for d in range(30, 38)}}  # channel 20 on ten dimmers, 30 on exactly eight
CURVES = {2: 3}
# (fader, dock): (in time, out time, {channel: level})
CHANNEL_DOCKS = {(0, 0): (2.0, 6.0, {3: 255, 7: 64}), (1, 1): (0.0, 1.5, {44: 17})}


def put_text(folder, name, index, text):
    data = text.encode()
    assert len(data) <= TEXT - 1
    write_show_file(folder, name, TEXT * index, data.ljust(TEXT - 1, b"\0"))


def channel_row(levels):
    """A row of a channel table from {channel: level}."""
    row = bytearray(CHANNEL_ROWS)
    for c, v in levels.items():
        row[c] = v
    return bytes(row)


def levels_of(row):
    """{channel: level} of a row of a channel table, its zeros left out."""
    return {c: row[c] for c in range(1, 513) if row[c]}


def prepare_show(folder):
    for m, (text, note, times, linked, excluded, banger, levels) in MEMORIES.items():
        write_show_file(folder, "memories_exists.omx", m, b"\x01")
        put_text(folder, "memories_txt.omx", m, text)
        put_text(folder, "memories_notes.omx", m, note)
        write_show_file(folder, "memories_times.omx", 16 * m, struct.pack("<4f", *times))
        write_show_file(folder, "memories_links.omx", m, bytes([linked]))
        write_show_file(folder, "memories_excluded.omx", m, bytes([excluded]))
        write_show_file(folder, "memories_bangs.omx", 4 * m, struct.pack("<i", banger))
        write_show_file(folder, "memories.omx", CHANNEL_ROWS * m, channel_row(levels))
    for b, name in BANGER_NAMES.items():
        put_text(folder, "banger_names.omx", b - 1, name)
    for c, name in FIXTURES.items():
        put_text(folder, "spots_list.omx", c, name)
    write_show_file(folder, "patch_channels.omx", 0, struct.pack("<514i", *[PATCH.get(d, 0) for d in range(514)]))
    write_show_file(folder, "patch_curves.omx", 0, struct.pack("<514i", *[CURVES.get(d, 0) for d in range(514)]))
    for (f, d), (t_in, t_out, levels) in CHANNEL_DOCKS.items():
        write_show_file(folder, "fader_dock_type.omx", DOCKS * f + d, b"\x00")
        write_show_file(folder, "dock_times.omx", 16 * (DOCKS * f + d), struct.pack("<4f", 0.0, t_in, 0.0, t_out))
        write_show_file(folder, "fader_dock_channels.omx", CHANNEL_ROWS * (DOCKS * f + d), channel_row(levels))


class SavedShow:
    """The tables of a saved show, read from its files."""

    def __init__(self, folder):
        self.dir = os.path.join(folder, SHOW)
        exists = self.read("memories_exists.omx")
        self.memories = [m for m in range(10000) if exists[m] or m == 0]  # memory 0.0 always exists
        self._levels = self.read("memories.omx")
        self._times = self.read("memories_times.omx")
        self._texts, self._notes = self.read("memories_txt.omx"), self.read("memories_notes.omx")
        self._links, self._excluded = self.read("memories_links.omx"), self.read("memories_excluded.omx")
        self._bangs = self.read("memories_bangs.omx")
        self._banger_names = self.read("banger_names.omx")
        self._fixtures = self.read("spots_list.omx")
        self.patch = struct.unpack("<514i", self.read("patch_channels.omx"))
        self.curves = struct.unpack("<514i", self.read("patch_curves.omx"))
        self.dock_types = self.read("fader_dock_type.omx")
        self._dock_times = self.read("dock_times.omx")
        self._dock_levels = self.read("fader_dock_channels.omx")

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    @staticmethod
    def field(table, index):
        raw = table[TEXT * index:TEXT * index + TEXT - 1]
        return raw.split(b"\0", 1)[0].decode("utf-8", "replace")

    def text(self, m):
        return self.field(self._texts, m)

    def note(self, m):
        return self.field(self._notes, m)

    def times(self, m):
        return struct.unpack("<4f", self._times[16 * m:16 * m + 16])

    def linked(self, m):
        return self._links[m] != 0

    def excluded(self, m):
        return self._excluded[m] != 0

    def banger(self, m):
        return struct.unpack("<i", self._bangs[4 * m:4 * m + 4])[0]

    def banger_name(self, b):
        return self.field(self._banger_names, b - 1)

    def fixture(self, c):
        return self.field(self._fixtures, c)

    def levels(self, m):
        return levels_of(self._levels[CHANNEL_ROWS * m:CHANNEL_ROWS * (m + 1)])

    def dock_levels(self, f, d):
        return levels_of(self._dock_levels[CHANNEL_ROWS * (DOCKS * f + d):CHANNEL_ROWS * (DOCKS * f + d + 1)])

    def dock_times(self, f, d):
        return struct.unpack("<4f", self._dock_times[16 * (DOCKS * f + d):16 * (DOCKS * f + d + 1)])


# --- the operator at the save window ------------------------------------------------------

KEYS = {"A": "q", "Q": "a", "Z": "w", "W": "z", "M": "semicolon", ".": "comma"}  # AZERTY places


def type_name(c, name):
    """A name typed in typing mode (F5): the keys sit where an AZERTY keyboard has the letters."""
    c.key("F5")
    c.key(*[KEYS.get(ch, ch.lower()) for ch in name])


PDF_SELECTOR = (WX + 30, WY + 50, 400, 180)


def choose_name(c, name, shows=None):
    """Types a name, takes it with a click on the name field; waits for the region the kind shows."""
    before = settled_region(c, shows) if shows else None
    type_name(c, name)
    c.click(*NAME_FIELD)
    if shows:
        check(region_changes(c, shows, before), f"{name}: the browser takes the name")


def set_pdf_flags(c, flags):
    """Clicks each flag's box in the PDF part selector ({label: flag}; 0..11 in the first column,
    12..23 in the second) and waits until it shows set."""
    for label, flag in flags.items():
        x, y = WX + 30 + (190 if flag >= 12 else 0), WY + 50 + 15 * (flag % 12)
        box = (x + 2, y + 2, 6, 6)
        before = settled_region(c, box)
        c.click(x + 5, y + 5)
        check(region_changes(c, box, before), f"the {label} flag is set")


def open_save_window_on(c, prepare):
    """A first run writes the show, prepare(folder) edits it, a second run opens on the save window
    and its IMP-EXPORT tab."""
    start_with_window(c, 915, prepare=prepare)
    list_area = (BX + 10, BY + 175, 140, 40)
    before = settled_region(c, list_area)
    c.click(*TAB)
    check(region_changes(c, list_area, before), "IMP-EXPORT lists the import_export folder")


def version_text(c):
    """The version the program writes with each show it saves."""
    with open(c.path(SHOW, "ombrelux_version.txt")) as f:
        return f.read().strip()


# --- the PDF layout ------------------------------------------------------------------------

H = 841.89                               # A4 height in points, as pdfinfo gives it
LAST_LINE = 52
SPACE = 2.78                             # a blank of Helvetica 10


class Layout:
    """Where each line of the document lands: pages, the line counter and its page test, as the
    document's frame places them. Lines are (page, baseline from the top, x, text)."""

    def __init__(self):
        self.page, self.n, self.lines = 1, 0, []

    def add(self, top, x, text):
        if text.split():
            x += SPACE * (len(text) - len(text.lstrip(" ")))  # where the first word starts
            self.lines.append((self.page, round(top, 1), x, " ".join(text.split())))

    def line(self, x, text):               # a size-10 line on the current line, no advance
        self.add(90 + 12 * self.n, x, text)

    def test(self):
        if self.n > LAST_LINE:
            self.page_number()
            self.page, self.n = self.page + 1, 0

    def page_number(self):
        self.add(H - 20, 297.6, f"page {self.page}")

    def band(self, text, top=None):
        self.add(87 + 12 * self.n if top is None else top, 100, text)
        self.n += 3
        self.test()

    def title(self, text):
        self.line(50, text)
        self.n += 2
        self.test()

    def spaced(self, items, per_line):
        on_line, text = 0, ""
        for item in items:
            if on_line == 0:
                self.n += 1
                text = ""
            text += item
            on_line += 1
            if on_line == per_line:
                self.line(100, text)
                self.n += 1
                self.test()
                on_line = 0
                text = ""
        self.line(100, text)
        self.n += 1
        self.test()

    def section_end(self):
        self.n += 3
        self.test()


def percent(level):
    return int(level / 2.55)


def expected_pdf(show, title, version):
    d = Layout()
    d.add(30, 50, title)
    d.add(50, 50, "Export PDF from OMBRELUX Lighting Board. " + version)

    d.band("Memories", top=107)
    for m in show.memories:
        d.title(f"Mem {m // 10}.{m % 10}" + (" >>>>> [ MEMORY IS EXCLUDED from CueList ]" if show.excluded(m) else ""))
        d.line(100, f"{show.text(m)} {show.note(m)}")
        d.n += 2
        din, tin, dout, tout = show.times(m)
        d.line(100, f"Stage: d:{dout:.1f}  OUT: {tout:.1f}  | Memory: d:{din:.1f}  IN: {tin:.1f}")
        d.n += 1
        if show.linked(m):
            d.line(100, "Link to next Mem ")
            d.n += 1
        if show.banger(m):
            d.line(100, f"Banger {show.banger(m)}     - {show.banger_name(show.banger(m))}")
            d.n += 1
        d.spaced([f"{c}={percent(v)}   " for c, v in sorted(show.levels(m).items())], 11)
    d.section_end()

    patched = sorted({c for c in show.patch[1:513] if 1 <= c <= 512})
    d.band("Channels: Plot + List ")
    for c in patched:                      # no plot symbol, no channel macro in this show
        d.line(100, f"Ch.{c} : {show.fixture(c)}")
        d.n += 1
        d.test()
        d.n += 1
        d.test()
        d.n += 1
        d.test()
    d.section_end()

    d.band("Patch per channels")
    for c in patched:
        text, fed = f"Channel {c} -> Dim.", 0
        for dim in range(1, 513):
            if show.patch[dim] != c:
                continue
            text += f" {dim} [{show.curves[dim] + 1}] -"
            fed += 1
            if fed % 8 == 0:
                d.line(100, text)
                text = ""
                d.n += 1
                d.test()
        d.line(100, text)
        d.n += 1
        d.test()
    d.section_end()

    d.band("Patch per dimmers")
    d.spaced([f"Dim.{dim}=Ch.{show.patch[dim]} [{show.curves[dim] + 1}]    " for dim in range(1, 513)], 5)
    d.section_end()
    d.page_number()
    return d


def pdf_lines(path):
    """The PDF's text as pdftotext -bbox reads it: (page, baseline from the top, x, text) per line,
    words of one baseline joined in x order."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, timeout=60,
                         check=True).stdout
    lines, page = {}, 0
    word = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">(.*?)</word>')
    for row in out.splitlines():
        if "<page " in row:
            page += 1
        for x, y0, y1, text in word.findall(row):
            x, y0, y1 = float(x), float(y0), float(y1)
            size = (y1 - y0) / 0.925           # Helvetica's ascent 0.718 and descent 0.207
            baseline = y0 + 0.718 * size
            lines.setdefault((page, round(baseline)), []).append((x, html.unescape(text), baseline))
    result = []
    for (p, _), words in sorted(lines.items()):
        words.sort()
        result.append((p, round(words[0][2], 1), round(words[0][0], 1), " ".join(w for _, w, _ in words)))
    return result, page


def compare_lines(got, want):
    """The first line that differs, as text, or None."""
    for i, (g, w) in enumerate(zip(got, want)):
        same = g[0] == w[0] and abs(g[1] - w[1]) < 0.6 and abs(g[2] - w[2]) < 0.6 and g[3] == w[3]
        if not same:
            return f"line {i}: got {g}, want {w}"
    if len(got) != len(want):
        return f"{len(got)} lines, want {len(want)}; first extra: {(got + want)[min(len(got), len(want))]}"
    return None


def check_document(pdf, want, label):
    """qpdf accepts it, its pages are A4 and as many as the layout gives; returns its lines."""
    qpdf = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, timeout=60)
    check(qpdf.returncode == 0 and "No syntax or stream encoding errors" in qpdf.stdout,
          f"{label}: qpdf --check accepts the document", qpdf.stdout + qpdf.stderr)
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", pdf], capture_output=True, text=True,
                          timeout=60).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    check(pages == want.page, f"{label}: {want.page} pages, as the layout gives", str(pages))
    sizes = re.findall(r"^Page\s+\d+ size:\s+(.*)$", info, re.M)
    check(len(sizes) == pages and all(s.startswith("595.276 x 841.89 pts") for s in sizes),
          f"{label}: every page is A4 portrait", repr(sorted(set(sizes))))
    got, _ = pdf_lines(pdf)
    numbers = [(p, t) for p, y, x, t in got if t.startswith("page ")]
    check(numbers == [(p, f"page {p}") for p in range(1, pages + 1)],
          f"{label}: each page carries its own number at the foot", repr(numbers))
    check(all(abs(x - 297.6) < 0.6 and abs(y - (H - 20)) < 0.6 for p, y, x, t in got if t.startswith("page ")),
          f"{label}: the numbers start at the middle of the page, 20 points above its edge")
    return got


def test_pdf_export_reads_back():
    with Console() as c:
        open_save_window_on(c, prepare_show)
        show = SavedShow(c.folder)
        folder = c.path("import_export", "pdf")

        choose_name(c, "EMPTY.PDF", shows=PDF_SELECTOR)  # no part chosen yet
        confirm(c, lambda: c.click(*EXPORT_BUTTON))
        check(bool(wait_until(lambda: os.path.isfile(os.path.join(folder, "EMPTY.PDF")), 60)),
              "a PDF with no part is written too")

        choose_name(c, "SHOW.PDF", shows=PDF_SELECTOR)
        set_pdf_flags(c, PDF_FLAGS)
        confirm(c, lambda: c.click(*EXPORT_BUTTON))
        pdf = os.path.join(folder, "SHOW.PDF")
        check(bool(wait_until(lambda: os.path.isfile(pdf), 60)), "the PDF is written under the name typed")
        version = version_text(c)
        check(c.stop() == 0, "the console stops on SIGTERM")

        empty = Layout()
        empty.add(30, 50, "EMPTY.PDF")
        empty.add(50, 50, "Export PDF from OMBRELUX Lighting Board. " + version)
        empty.page_number()
        got = check_document(os.path.join(folder, "EMPTY.PDF"), empty, "no part")
        check(got == empty.lines, "no part: the title as typed, the version line and the number of page 1",
              repr(got))

        want = expected_pdf(show, "SHOW.PDF", version)
        got = check_document(pdf, want, "four parts")
        titles = [t for p, y, x, t in got if t.startswith("Mem ")]
        check(titles[:5] == ["Mem 0.0", "Mem 1.0", "Mem 2.5", "Mem 12.5 >>>>> [ MEMORY IS EXCLUDED from CueList ]",
                             "Mem 40.0"], "the memories in order, the excluded one marked", repr(titles[:5]))
        for text in ("Ouverture Entr\u00e9e public", "Stage: d:1.0 OUT: 4.0 | Memory: d:0.5 IN: 2.5",
                     "1=100 12=50 100=0", "Link to next Mem", "Banger 3 - Tonnerre", "Ch.30 : Douche 8",
                     "Channel 1 -> Dim. 1 [1] - 2 [4] -", "28 [1] - 29 [1] -",
                     "Dim.511=Ch.0 [1] Dim.512=Ch.0 [1]"):
            check(any(t == text for p, y, x, t in got), f"the document holds {text!r}")
        difference = compare_lines(got, want.lines)
        check(difference is None, "every line of every page where the layout puts it", difference or "")


def page_texts(path, pages):
    """The words of each page as pdftotext reads them, page by page."""
    return [subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), "-layout", path, "-"], capture_output=True,
                           text=True, timeout=60, check=True).stdout.split() for p in range(1, pages + 1)]


def test_pdf_ending_on_the_remote_ends_on_content():
    with Console() as c:
        open_save_window_on(c, prepare_show)
        folder = c.path("import_export", "pdf")
        choose_name(c, "REMOTE.PDF", shows=PDF_SELECTOR)
        set_pdf_flags(c, {"memories": 0, "remote presets": REMOTE_FLAG})
        confirm(c, lambda: c.click(*EXPORT_BUTTON))
        pdf = os.path.join(folder, "REMOTE.PDF")
        check(bool(wait_until(lambda: os.path.isfile(pdf), 60)), "the PDF is written under the name typed")
        check(c.stop() == 0, "the console stops on SIGTERM")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        texts = page_texts(pdf, pages)
        check(" ".join(texts[-1][-2:]) == f"page {pages}", "the last page carries the last number",
              repr(texts[-1][-6:]))
        numbers = [[" ".join(t[i:i + 2]) for i in range(len(t) - 1) if t[i] == "page" and t[i + 1].isdigit()]
                   for t in texts]
        check(numbers == [[f"page {p}"] for p in range(1, pages + 1)], "each page carries its own number, once",
              repr(numbers))
        blank = [p for p, t in enumerate(texts, 1) if len(t) <= 2]
        check(not blank, f"no page of the {pages} holds its number alone", repr(blank))
        check("Remoxa preset 8" in " ".join(texts[-1]), "the last page holds the last remote page",
              repr(texts[-1][:12]))


# --- the ASCII round trip ------------------------------------------------------------------

def tokens(levels):
    return "".join(f"{c}/H{v:x} " for c, v in sorted(levels.items()))


def expected_ascii(show, version):
    out = f"MANUFACTURER OMBRELUX\n{version}\nIDENT 3.0\nCLEAR ALL\n\nCLEAR CUES\n"
    for m in show.memories:
        din, tin, dout, tout = show.times(m)
        out += (f"\nCUE {m // 10}.{m % 10}\nTEXT {show.text(m)}\nDOWN {tout:.1f} {dout:.1f} \n"
                f"UP {tin:.1f} {din:.1f} \n$$WAIT {'0.1' if show.linked(m) else '0'}\nCHAN {tokens(show.levels(m))}\n")
    out += "\nCLEAR PATCH\n\nPATCH 1 "
    entries = 0
    for c in range(1, 513):
        for dim in range(1, 513):
            if show.patch[dim] == c:
                out += f" {c}<{dim}@100 "
                entries += 1
                if entries % 6 == 0:
                    out += "\nPATCH 1 "
    out += "\n\nCLEAR SUBMASTERS"
    for d in range(DOCKS):
        for f in range(FADERS):
            if show.dock_types[DOCKS * f + d] != 0:
                continue
            times = show.dock_times(f, d)
            out += (f"\nSUB {d * FADERS + f + 1}\nUP {times[1]:.1f}\nDOWN {times[3]:.1f}\n"
                    f"CHAN {tokens(show.dock_levels(f, d))}\n")
    return out + "\n\nENDDATA"


def test_ascii_export_imports_back():
    with Console() as c:
        open_save_window_on(c, prepare_show)
        source = SavedShow(c.folder)
        choose_name(c, "SHOW.ASC")
        out = c.path("import_export", "ascii", "SHOW.ASC")
        confirm(c, lambda: c.click(*EXPORT_BUTTON))
        check(bool(wait_until(lambda: os.path.isfile(out), 30)), "the ASCII file is written under the name typed")
        version = version_text(c)
        check(c.stop() == 0, "the console stops on SIGTERM")
        with open(out, "rb") as f:
            exported = f.read()
    want = expected_ascii(source, version).encode()
    text = exported.decode("utf-8", "replace")
    check("\nCUE 12.5\nTEXT Noir final\nDOWN 6.0 2.0 \nUP 1.5 0.0 \n$$WAIT 0\nCHAN \n" in text,
          "a memory without levels: its block, times out then in, and an empty CHAN line")
    check("\nCUE 2.5\nTEXT Jardin\n" in text and "$$WAIT 0.1\nCHAN 5/H40 99/Hc8 \n" in text,
          "a linked memory waits 0.1, its levels in lower-case hexadecimal")
    check("\nSUB 1\nUP 2.0\nDOWN 6.0\nCHAN 3/Hff 7/H40 \n" in text
          and "\nSUB 50\nUP 0.0\nDOWN 1.5\nCHAN 44/H11 \n" in text,
          "the channel docks as submasters: first docks first, the second dock of fader 2 is 50")
    first_lines = [line for line in text.split("\n") if line.startswith("PATCH 1")]
    check(first_lines[:2] == ["PATCH 1  1<1@100  1<2@100  3<5@100  3<9@100  12<12@100  20<20@100 ",
                              "PATCH 1  20<21@100  20<22@100  20<23@100  20<24@100  20<25@100  20<26@100 "],
          "six patch entries a line, by channel then dimmer", repr(first_lines[:2]))
    if exported != want:
        at = next((i for i, (a, b) in enumerate(zip(exported, want)) if a != b), min(len(exported), len(want)))
        check(False, "the file is the show's cues, patch and docks and nothing else",
              f"at byte {at}: got {exported[at - 40:at + 40]!r}, want {want[at - 40:at + 40]!r}")
    check(True, "the file is the show's cues, patch and docks and nothing else")

    def bring_file(folder):
        with open(os.path.join(folder, "import_export", "ascii", "SHOW.ASC"), "wb") as f:
            f.write(exported)

    with Console() as c:
        open_save_window_on(c, bring_file)
        before_import = SavedShow(c.folder)
        choose_name(c, "SHOW.ASC")
        confirm(c, lambda: c.click(*IMPORT_BUTTON))
        check(c.stop() == 0, "the console stops on SIGTERM and saves the imported show")
        back = SavedShow(c.folder)
        check(back.memories == source.memories, "the same memories exist", f"{back.memories} / {source.memories}")
        for m in source.memories:
            label = f"memory {m // 10}.{m % 10}"
            text = back.text(m).rstrip("\r\n")
            check(text == source.text(m), f"{label}: its text", repr(back.text(m)))
            check(back.times(m)[1] == source.times(m)[1] and back.times(m)[3] == source.times(m)[3],
                  f"{label}: its in and out times", f"{back.times(m)} / {source.times(m)}")
            check(back.linked(m) == source.linked(m), f"{label}: its link")
            check(back.levels(m) == source.levels(m), f"{label}: its levels", f"{back.levels(m)}")
        for dim in range(1, 513):
            want_channel = source.patch[dim] if source.patch[dim] else dim
            if back.patch[dim] != want_channel:
                check(False, "the patched dimmers come back, the others on the straight patch",
                      f"dimmer {dim}: {back.patch[dim]}, want {want_channel}")
        check(True, "the patched dimmers come back, the others on the straight patch")
        docks = {(f, d) for f in range(FADERS) for d in range(DOCKS) if back.dock_types[DOCKS * f + d] == 0}
        check(docks == set(CHANNEL_DOCKS), "the channel docks come back, and only they", repr(sorted(docks)))
        check(all(back.dock_types[i] in (0, EMPTY_DOCK) for i in range(FADERS * DOCKS)),
              "every other dock is empty", repr(sorted(set(back.dock_types))))
        for (f, d), (t_in, t_out, levels) in CHANNEL_DOCKS.items():
            times = back.dock_times(f, d)
            check(back.dock_levels(f, d) == levels and times[1] == t_in and times[3] == t_out,
                  f"dock {d + 1} of fader {f + 1}: its levels and times", f"{back.dock_levels(f, d)} {times}")
        check(before_import.memories != back.memories, "and the show did change")


if __name__ == "__main__":
    main(test_pdf_export_reads_back, test_pdf_ending_on_the_remote_ends_on_content, test_ascii_export_imports_back)
