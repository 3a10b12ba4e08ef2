"""The save window as the operator uses it: opened from the show's window list, the browser's
IMP-EXPORT tab walked with the mouse, a listed file exported and a cue file imported through the
confirmation (Enter); the exported bytes and, after SIGTERM, the saved show are read back."""
import os
import time

from harness import Console, check, main, read_show_file, start_with_window, wait_until

WX, WY = 200, 200                      # the save window's default origin
BX, BY = WX + 20, WY + 85              # its browser


def line(i):
    """The centre of the browser's line i."""
    return BX + 80, BY + 175 + 20 * i + 7



def prepare(folder):
    ascii_dir = os.path.join(folder, "import_export", "ascii")
    with open(os.path.join(ascii_dir, "a_out.asc"), "w") as f:
        f.write("old content\n")
    with open(os.path.join(ascii_dir, "b_in.asc"), "w") as f:
        f.write("IDENT 3.0\r\nCUE 4.5\r\nTEXT from e2e\r\nUP 2\r\nCHAN 1/Hff 7/H80\r\nENDDATA\r\n")


def test_export_and_import_through_the_window():
    with Console(prepare=prepare) as c:
        start_with_window(c, 915)

        c.click(WX + 360, WY + 25)     # tab IMP-EXPORT
        time.sleep(0.2)
        c.click(*line(1))              # "..", "ascii", "morv", "pdf", "plot"
        time.sleep(0.2)
        c.click(*line(1))              # "..", "a_out.asc", "b_in.asc"
        time.sleep(0.2)
        c.click(BX + 75, BY + 405)     # SAVE: export
        time.sleep(0.3)
        c.key("Return")
        out = c.path("import_export", "ascii", "a_out.asc")
        wait_until(lambda: open(out).read().startswith("MANUFACTURER"), 10)
        text = open(out, "rb").read()
        check(text.startswith(b"MANUFACTURER OMBRELUX\n"), "the export starts with its header", repr(text[:40]))
        check(b"\nIDENT 3.0\nCLEAR ALL\n\nCLEAR CUES\n" in text, "the header lines follow")
        check(text.endswith(b"\n\nENDDATA"), "the export ends with ENDDATA and no line end", repr(text[-20:]))

        c.click(*line(1))              # after the export the ascii folder is listed
        time.sleep(0.2)
        c.click(*line(2))              # "b_in.asc"
        time.sleep(0.2)
        c.click(BX + 175, BY + 405)    # LOAD: import
        time.sleep(0.3)
        c.key("Return")
        time.sleep(1.0)
        check(c.stop() == 0, "the console stops on SIGTERM")

        exists = read_show_file(c.folder, "memories_exists.omx", 45, 1)
        levels = read_show_file(c.folder, "memories.omx", 45 * 514, 8)
        text = read_show_file(c.folder, "memories_txt.omx", 45 * 25, 25)
        check(exists == b"\x01", "memory 4.5 exists in the saved show", repr(exists))
        check(levels[1] == 255 and levels[7] == 128, "its levels are the file's", repr(levels))
        check(text.startswith(b"from e2e\x00"), "its text has no line end", repr(text))
        origin = open(c.path("user", "show_coming_from.txt")).read()
        check(origin.startswith("Loaded from ASCII b_in.asc"), "the origin of the show is recorded", origin)


if __name__ == "__main__":
    main(test_export_and_import_through_the_window)
