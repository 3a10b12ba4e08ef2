"""A fresh run folder holds a whole default show and the installation files; the tool that
writes them leaves an operator's own files alone; the console starts on it without a report
of missing files."""
import os
import struct
import subprocess
import tempfile

from harness import Console, check, main, wait_until

TOOL = os.path.join(os.environ["OMBRELUX_RUN_DIR"], os.pardir, "olux_default_show")


def test_default_show_is_whole_and_kept():
    with tempfile.TemporaryDirectory() as root:
        subprocess.run([TOOL, root], check=True, timeout=60)
        show = os.path.join(root, "saves", "last_save")
        tables = [f for f in os.listdir(show) if f.endswith(".omx")]
        check(len(tables) == 234, "the default show has its 234 table files", str(len(tables)))
        check(os.path.getsize(os.path.join(show, "memories.omx")) == 5140000, "memories.omx at its size")
        for f in ("config_core.txt", "config_screens.txt", "general_set_up.txt", "config_network.txt"):
            check(os.path.exists(os.path.join(root, "user", f)), f"user/{f} written")

        own = os.path.join(root, "user", "config_screens.txt")
        with open(own, "w") as out:
            out.write("mine\n")
        marker = os.path.join(show, "memories_txt.omx")
        before = os.stat(marker).st_mtime_ns
        subprocess.run([TOOL, root], check=True, timeout=60)
        with open(own) as f:
            check(f.read() == "mine\n", "an existing settings file is not overwritten")
        check(os.stat(marker).st_mtime_ns == before, "an existing show is not rewritten")


def test_fresh_start_opens_no_report():
    with Console() as c:
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "start-up finished")
        status = c.stop()
        check(status == 0, "orderly stop", str(status))
        # the window stack saved at exit: the report window (900) opens only on a load error
        stack = struct.unpack("<72i", c.read("saves", "last_save", "windows.omx", mode="rb"))
        check(900 not in stack, "no save/load report window after a fresh start", str(stack[:8]))


if __name__ == "__main__":
    main(test_default_show_is_whole_and_kept, test_fresh_start_opens_no_report)
