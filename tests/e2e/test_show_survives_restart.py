"""A show made in one run comes back whole in the next; a damaged show folder loads without a crash."""
import os
import struct

from harness import Console, check, main, run_once, wait_until

# A few files of the show folder with their sizes.
SIZES = {
    "memories.omx": 5140000, "memories_exists.omx": 10000, "fader_state.omx": 48,
    "faders_stopos_lvl.omx": 192, "grids_levels_1.omx": 16809984, "indexs.omx": 512,
    "arduino_Kalman.omx": 1512, "plot_opt_xy.omx": 16384, "windows.omx": 288,
}


def test_show_comes_back_in_the_next_run():
    with Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        for name, size in SIZES.items():
            p = os.path.join(show, name)
            check(os.path.exists(p) and os.path.getsize(p) == size, f"{name} is {size} bytes",
                  str(os.path.getsize(p)) if os.path.exists(p) else "missing")
        check(os.path.exists(c.path("user", "config_screens.txt")), "the screen settings are written at exit")
        left = [e for e in os.listdir(c.path("saves")) if e.startswith(".")]
        check(not left, "no temporary folder is left", str(left))
        # a level of memory 1.0 and its existence, as an earlier run would have stored them
        with open(os.path.join(show, "memories.omx"), "r+b") as f:
            f.seek(10 * 514 + 5)
            f.write(bytes([77]))
        with open(os.path.join(show, "memories_exists.omx"), "r+b") as f:
            f.seek(10)
            f.write(bytes([1]))
        check(run_once(c) == 0, "second run starts and stops")
        with open(os.path.join(show, "memories.omx"), "rb") as f:
            f.seek(10 * 514 + 5)
            check(f.read(1) == bytes([77]), "the memory level came back and was saved again")


def test_damaged_show_folder_loads():
    with Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        with open(os.path.join(show, "faders_chaser.omx"), "r+b") as f:
            f.write(struct.pack("<i", 100000))      # a chaser far outside the 128
        with open(os.path.join(show, "indexs.omx"), "r+b") as f:
            f.seek(4 * 50)
            f.write(struct.pack("<i", -5))         # the chaser shown
        os.remove(os.path.join(show, "patch_ltp.omx"))
        with open(os.path.join(show, "banger_times.omx"), "wb") as f:
            f.write(b"\1\2\3")                      # a short file
        c.start()
        c.wait_window()
        loaded = wait_until(lambda: c.log().count("Init Backamnesia") >= 2, 30)
        check(bool(loaded) and c.running(), "the damaged show is loaded without a crash")
        check(c.stop() == 0, "and the console stops in order")
        with open(os.path.join(show, "faders_chaser.omx"), "rb") as f:
            check(struct.unpack("<i", f.read(4))[0] == 999, "the refused chaser was saved as none")
        check(os.path.getsize(os.path.join(show, "patch_ltp.omx")) == 514, "the missing file is written again")


if __name__ == "__main__":
    main(test_show_comes_back_in_the_next_run, test_damaged_show_folder_loads)
