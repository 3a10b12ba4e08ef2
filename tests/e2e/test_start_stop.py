"""A fresh run folder starts, paints its frame, and SIGTERM shuts it down in order."""
import os
import signal
import time

from harness import Console, check, close, main, wait_until

START_MESSAGES = [
    "Loaded Fonts", "Loaded Gfx", "Loading setup conf", "Init Arrays", "Init Midi",
    "Loading Dmx conf", "Loading Art-net conf", "Loading Art-netnetwork conf",
    "Loading Video conf", "Loading Gels List", "Init Sound", "Init Keyboard", "Init Dmx",
    "Init Backamnesia",
]
STOP_MESSAGES = [
    "Quitting", "Closing dmx", "Closing Arduino", "Closing video", "Closing midi", "Saving Show",
    "Saving Video Conf", "Saving Screen Conf", "Saving Setup Conf",
]


def is_subsequence(wanted, lines):
    """Positions of wanted, in order, among lines (other messages may stand between)."""
    it = iter(enumerate(lines))
    positions = []
    for w in wanted:
        for i, line in it:
            if line == w:
                positions.append(i)
                break
        else:
            return None
    return positions


def files_written_since(folder, since):
    out = []
    for root, _, files in os.walk(folder):
        for f in files:
            p = os.path.join(root, f)
            if os.path.getmtime(p) >= since:
                out.append(os.path.relpath(p, folder))
    return out


def test_start_paint_and_orderly_stop():
    with Console() as c:
        started = time.time() - 1  # file times have coarse resolution on some file systems
        c.start()
        c.wait_window()
        g = c.geometry()
        check(g.get("WIDTH", 0) > 0 and g.get("HEIGHT", 0) > 0, "the main window is mapped",
              str(g))
        # Theme 0 paints a black background with white lines: the frame is not all black,
        # and the far corner, where nothing but the background is painted, is black.
        shot = c.wait_screen(lambda s: not s.all_black(), timeout=15)
        check(not shot.all_black(), "the frame is painted (screen not all black)")
        corner = shot.pixel(min(g["X"] + g["WIDTH"], shot.width) - 3,
                            min(g["Y"] + g["HEIGHT"], shot.height) - 3)
        check(close(corner, (0, 0, 0), 8), "background colour of theme 0 (black)", str(corner))
        check(c.running(), "still running after the first frames")
        # a quit asked before the show is loaded saves nothing (test_quit_during_start_up.py)
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "start-up ended")

        status = c.stop()
        check(status == 0, "exit status 0 after SIGTERM", str(status))

        lines = c.log().split("\n")
        starts = is_subsequence(START_MESSAGES, lines)
        check(starts is not None, "start-up progress lines in order in log_file.txt",
              "log:\n" + c.log()[-2000:])
        stops = is_subsequence(STOP_MESSAGES, lines[starts[-1] + 1:])
        check(stops is not None, "shut-down progress lines in order after start-up",
              "log:\n" + c.log()[-2000:])
        for m in START_MESSAGES[:1] + STOP_MESSAGES[-1:]:
            i = lines.index(m)
            check(i >= 1 and lines[i - 1] == "", f"'{m}' comes as a block of three lines")

        saved = files_written_since(c.path("saves", "last_save"), started)
        check(len(saved) > 0, "the show folder saves/last_save is written at exit")
        for f in ("config_screens.txt", "general_set_up.txt"):
            check(os.path.getmtime(c.path("user", f)) >= started, f"user/{f} is written at exit")


def test_close_button_and_sigint_quit_in_order():
    # The window's close button (WM_DELETE_WINDOW) and Ctrl+C ask for the same shut-down. (Asked
    # before the show is loaded, start-up stops instead: test_quit_during_start_up.py.)
    for how in ("close button", "SIGINT"):
        with Console() as c:
            c.start()
            c.wait_window()
            check(bool(wait_until(lambda: "Init Keyboard" in c.log(), 30)), f"{how}: the show is loaded")
            if how == "close button":
                c.request_close()
                status = c.wait_exit(30)
            else:
                status = c.stop(signal.SIGINT)
            check(status == 0, f"{how}: exit status 0", str(status))
            check("Saving Show" in c.log().split("\n"), f"{how}: the show is saved on the way out")


if __name__ == "__main__":
    main(test_start_paint_and_orderly_stop, test_close_button_and_sigint_quit_in_order)
