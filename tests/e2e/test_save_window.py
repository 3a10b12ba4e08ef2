"""The save window as the operator uses it: opened from the show's window list, the browser's
IMP-EXPORT tab walked with the mouse, a listed file exported and a cue file imported through the
confirmation (Enter); the exported bytes and, after SIGTERM, the saved show are read back.
The window comes back after OK and ESC on an import and a PDF export; a part choice serves its
own save only, and the quick save and the shut-down save write the working show whole."""
import os
import time

from harness import Console, check, main, read_show_file, start_with_window, wait_until

WX, WY = 200, 200                      # the save window's default origin
BX, BY = WX + 20, WY + 85              # its browser
SX, SY = WX + 30, WY + 50              # its show-part selector
PX, PY = WX + 300, WY + 270            # its personal presets
OK, ESC = (300 + 275, 300 + 75), (300 + 145, 300 + 75)  # the confirmation's buttons
NAME_FIELD = (BX + 100, BY + 357)
SAVE_BUTTON, LOAD_BUTTON = (BX + 75, BY + 405), (BX + 175, BY + 405)
PATCH_ALONE = 8                        # the show part "Patch.Circuits"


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


def list_background(shot):
    """A strip of the browser's list background, between its scroll buttons: the save window's own
    pixels wherever it is open (the tab changes the list, not this)."""
    return shot.region(BX + 236, BY + 220, 8, 70)


def save_window_shown(c, reference, timeout=5):
    return list_background(c.wait_screen(lambda s: list_background(s) == reference, timeout)) == reference


def save_window_gone(c, reference, timeout=5):
    return list_background(c.wait_screen(lambda s: list_background(s) != reference, timeout)) != reference


def answer(c, button):
    time.sleep(0.4)                    # the tenth tick opens the confirmation
    c.click(*button)
    time.sleep(0.4)


def test_the_window_comes_back_after_an_import_and_a_pdf_export():
    def prepare(folder):
        with open(os.path.join(folder, "import_export", "ascii", "in.asc"), "w") as f:
            f.write("IDENT 3.0\r\nCUE 4.5\r\nTEXT back\r\nCHAN 1/Hff\r\nENDDATA\r\n")

    with Console(prepare=prepare) as c:
        start_with_window(c, 915)
        reference = list_background(c.screenshot())
        c.click(WX + 360, WY + 25)     # tab IMP-EXPORT: "..", "ascii", "morv", "pdf", "plot"

        def ask_import():
            c.click(*line(1))          # "ascii": "..", "in.asc"
            time.sleep(0.2)
            c.click(*line(1))
            time.sleep(0.2)
            c.click(*LOAD_BUTTON)

        ask_import()
        answer(c, ESC)
        check(save_window_shown(c, reference), "ESC on the import: the save window is back")
        ask_import()
        answer(c, OK)
        exists = c.path("saves", "last_save", "memories_exists.omx")
        check(save_window_shown(c, reference), "OK on the import (which resets the show): the save window is back")

        c.key("F5")                    # typing mode; the name field takes what is typed
        c.key("t", "o", "u", "r", "comma", "p", "d", "f")
        c.click(*NAME_FIELD)           # "TOUR.PDF": the PDF kind, its export button
        time.sleep(0.2)
        c.click(*SAVE_BUTTON)
        answer(c, ESC)
        check(save_window_shown(c, reference), "ESC on the PDF export: the save window is back")
        pdf = c.path("import_export", "pdf", "TOUR.PDF")
        check(not os.path.exists(pdf), "and nothing was exported")
        c.click(*SAVE_BUTTON)          # the name and its kind stay after a cancel
        answer(c, OK)
        check(bool(wait_until(lambda: os.path.exists(pdf), 30)), "OK exports the PDF")
        check(save_window_shown(c, reference), "OK on the PDF export: the save window is back")
        check(c.stop() == 0, "the console stops on SIGTERM")
        check(read_show_file(c.folder, "memories_exists.omx", 45, 1) == b"\x01", "the imported memory 4.5 was saved",
              exists)


def choose_the_patch_alone(c):
    c.click(SX + 175, SY - 25)         # GLOBAL -> CHOICE, every part off
    time.sleep(0.2)
    c.click(SX + 5, SY + 15 * PATCH_ALONE + 5)
    time.sleep(0.2)


def test_a_part_choice_never_keeps_the_working_show_from_being_saved_whole():
    for confirm in ("OK", "Enter"):
        with Console() as c:
            start_with_window(c, 915)
            reference = list_background(c.screenshot())
            choose_the_patch_alone(c)
            c.key("F1")                # record mode: the preset square takes the selection
            c.click(PX + 25, PY + 5)   # personal preset 2
            time.sleep(0.2)
            c.key("F5", "p", "1")      # typing mode: "P1"
            c.click(*NAME_FIELD)
            time.sleep(0.2)
            c.click(*SAVE_BUTTON)
            if confirm == "OK":
                answer(c, OK)
            else:
                time.sleep(0.2)
                c.key("Return")
            named = c.path("saves", "P1")
            check(bool(wait_until(lambda: os.path.isfile(os.path.join(named, "patch_channels.omx")), 10)),
                  f"{confirm}: the named save is written")
            check(not os.path.exists(os.path.join(named, "memories.omx")), f"{confirm}: with the patch alone")
            if confirm == "OK":
                check(save_window_shown(c, reference), "OK: the save window is back")
                choose_the_patch_alone(c)  # and the operator chooses the patch alone again
            else:
                check(save_window_gone(c, reference), "Enter: the save window stays closed")

            # Memory 7.0 (not in the default show) with channel 1 full, recorded after the save.
            def memory_on_disk():
                return (read_show_file(c.folder, "memories_exists.omx", 70, 1) == b"\x01" and
                        read_show_file(c.folder, "memories.omx", 70 * 514 + 1, 1) == b"\xff")

            check(not memory_on_disk(), "memory 7.0 is not in the show yet")
            c.key("1", "KP_Add", "1", "0", "0", "Return", "7", "shift+F1")
            time.sleep(0.4)
            c.key("Return")
            time.sleep(0.3)
            c.key("ctrl+s")
            check(bool(wait_until(memory_on_disk, 10)), f"{confirm}: the quick save writes the memory recorded after the choice")
            check(c.stop() == 0, f"{confirm}: the console stops on SIGTERM")
            check(memory_on_disk(), f"{confirm}: the shut-down save keeps the memory with its level")
            preset = read_show_file(c.folder, "save_personnal_cfg.omx", 0, 80 * 4)
            check(preset[PATCH_ALONE * 4 + 1] == 1 and preset[1] == 0,
                  f"{confirm}: and the personal preset recorded in the run", repr(preset[:40]))


if __name__ == "__main__":
    main(test_export_and_import_through_the_window, test_the_window_comes_back_after_an_import_and_a_pdf_export,
         test_a_part_choice_never_keeps_the_working_show_from_being_saved_whole)
