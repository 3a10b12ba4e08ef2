"""A save that cannot reach the disk is never told as a success: on a full file system, with
saves/ read only and with user/ read only, the quit by signal says what was not saved, where and
why, in log_file.txt and on stderr, writes the show to a rescue folder beside saves/, exits with
status 1, and the show on disk stays whole. The operator's quit (the window's close) whose save
fails leaves the console running, and the show is saved once the folder takes it.

The file systems are real: a small tmpfs filled to the last byte, a tmpfs mounted read only, a
read-only bind mount; each in a private mount namespace (root only, else the test is skipped)."""
import contextlib
import os
import shutil
import subprocess
import sys
import time

from harness import Console, check, console_up, digest, main

if os.environ.get("OLUX_MOUNT_NS") is None and os.geteuid() == 0 and shutil.which("unshare"):
    # a namespace of its own: what the test mounts goes with it, whatever happens
    os.environ["OLUX_MOUNT_NS"] = "1"
    os.execvp("unshare", ["unshare", "-m", "--propagation", "private", sys.executable] + sys.argv)
CAN_MOUNT = os.environ.get("OLUX_MOUNT_NS") == "1"


def run(*args):
    subprocess.run(args, check=True, capture_output=True)


def tmpfs_over(folder, size_mb):
    """A tmpfs of size_mb in place of folder, holding what folder held."""
    aside = folder + ".aside"
    shutil.copytree(folder, aside, symlinks=True)
    run("mount", "-t", "tmpfs", "-o", f"size={size_mb}m", "tmpfs", folder)
    for entry in os.listdir(aside):
        src = os.path.join(aside, entry)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(folder, entry), symlinks=True)
        else:
            shutil.copy2(src, folder)
    shutil.rmtree(aside)


def fill(folder):
    """Takes every free byte of folder's file system."""
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        for size in (1 << 20, 4096, 1):
            try:
                while os.write(fd, b"\0" * size) == size:
                    pass
            except OSError:
                pass
    finally:
        os.close(fd)


def quit_and_check(c, where, reason, files):
    """SIGTERM: status 1, and for each file, the line naming it and the reason in log and stderr."""
    status = c.stop()
    check(status == 1, f"{where}: the quit exits with status 1", str(status))
    log, err = c.log(), c.output()
    for name in files:
        for text, seen in (("log_file.txt", log), ("stderr", err)):
            lines = [l for l in seen.splitlines() if name in l and reason in l]
            check(bool(lines), f"{where}: {text} has a line with \"{name}\" and \"{reason}\"", seen[-1500:])
    return log, err


def check_rescued(c, log, err):
    """The show whole in the one rescue folder that the log and stderr name."""
    rescued = os.listdir(c.path("rescued_shows")) if os.path.isdir(c.path("rescued_shows")) else []
    check(len(rescued) == 1 and rescued[0].startswith("last_save-"), "one rescue folder beside saves/",
          str(rescued))
    folder = c.path("rescued_shows", rescued[0])
    for text, seen in (("log_file.txt", log), ("stderr", err)):
        check(f"Show rescued in {folder}" in seen, f"{text} names the rescue folder", seen[-800:])
    check(os.path.getsize(os.path.join(folder, "memories.omx")) == 5140000, "the rescued show is whole")
    return folder


def test_a_full_file_system():
    with Console() as c:
        saves = c.path("saves")
        tmpfs_over(saves, 100)
        try:
            before = digest(saves, ("last_save",))
            fill(saves)
            c.start()
            console_up(c)
            c.key("1", "KP_Add", "5", "0", "Return")  # a change that cannot reach the disk
            c.key("ctrl+s")
            check(wait_log(c, "Show not saved: ") and c.running(), "the quick save says in the log that it failed")
            log, err = quit_and_check(c, "full disk", "No space left on device", ["saves/last_save kept as it was"])
            check("Show not saved: " in log and os.path.join(saves, "last_save") in log,
                  "the log names the show folder")
            check_rescued(c, log, err)
            os.remove(os.path.join(saves, "filler"))
            check(digest(saves, ("last_save",)) == before, "the show on disk is whole, as it was")
            check(sorted(os.listdir(saves)) == ["last_save"], "no temporary folder is left", str(os.listdir(saves)))
        finally:
            run("umount", "-l", saves)


def wait_log(c, text, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if text in c.log():
            return True
        time.sleep(0.1)
    return False


@contextlib.contextmanager
def read_only_saves(c):
    """saves/ of c a read-only file system for the block; yields its path."""
    saves = c.path("saves")
    tmpfs_over(saves, 200)
    try:
        run("mount", "-o", "remount,ro", saves)
        yield saves
    finally:
        run("umount", "-l", saves)


def test_a_read_only_saves_folder():
    with Console() as c, read_only_saves(c) as saves:
        before = digest(saves, ("last_save",))
        c.start()
        console_up(c)
        log, err = quit_and_check(c, "read-only saves/", "Read-only file system", ["saves/last_save kept as it was"])
        check(digest(saves, ("last_save",)) == before, "the show on disk is whole, as it was")
        check_rescued(c, log, err)


def test_the_operators_quit_whose_save_fails_keeps_the_console():
    with Console() as c, read_only_saves(c) as saves:
        c.start()
        console_up(c)
        c.key("2", "shift+F1")  # memory 2.0 asked for...
        c.key("Return")         # ... and recorded once confirmed
        c.request_close()       # what Alt+F4 and the window manager's close send
        check(wait_log(c, "Quit refused: the show could not be saved, the console goes on"),
              "the close is refused: the show could not be saved", c.log()[-800:])
        time.sleep(1)
        check(c.running(), "the console goes on")
        check("Read-only file system" in c.log(), "the log says why")
        run("mount", "-o", "remount,rw", saves)
        c.request_close()
        status = c.wait_exit(30)
        check(status == 0, "once saves/ takes the show, the close quits: status 0", str(status))
        with open(os.path.join(saves, "last_save", "memories_exists.omx"), "rb") as f:
            f.seek(20)
            check(f.read(1) == b"\x01", "memory 2.0 recorded before the first close is saved")
        check(not os.path.isdir(c.path("rescued_shows")), "nothing had to be rescued")


def test_a_read_only_user_folder():
    with Console() as c:
        user = c.path("user")
        run("mount", "--bind", user, user)
        try:
            run("mount", "-o", "remount,bind,ro", user)
            c.start()
            console_up(c)
            quit_and_check(c, "read-only user/", "Read-only file system",
                           ["user/config_screens.txt", "user/general_set_up.txt", "user/config_video.txt",
                            "user/launchpad_lighting.txt"])
        finally:
            run("umount", "-l", user)


if __name__ == "__main__":
    if not CAN_MOUNT:
        print("skip: mounting a file system needs root and unshare", flush=True)
        sys.exit(0)
    main(test_a_full_file_system, test_a_read_only_saves_folder, test_the_operators_quit_whose_save_fails_keeps_the_console,
         test_a_read_only_user_folder)
