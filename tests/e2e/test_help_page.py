"""Help from the main menu opens the run folder's page wherever the console is installed: in a
folder whose name holds a blank, quotes and "$(touch X)", a stand-in opener first on PATH gets
one argument, the page's percent-encoded file address, and nothing else is run."""
import os
import time
import urllib.parse

from harness import Console, check, console_up, main, wait_until

FOLDER = "run a $(touch X) 'q\""
PAGE = "doc/export/introduction.htm"


def opener(tmp):
    """A stand-in xdg-open that writes its arguments, one a line, and runs nothing."""
    bin_dir = os.path.join(tmp, "bin")
    os.makedirs(bin_dir)
    record = os.path.join(tmp, "argv.txt")
    path = os.path.join(bin_dir, "xdg-open")
    with open(path, "w") as f:
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OLUX_ARGV.tmp\"\n"
                "mv \"$OLUX_ARGV.tmp\" \"$OLUX_ARGV\"\n")
    os.chmod(path, 0o755)
    return bin_dir, record


def stray_files(top):
    return [os.path.join(r, f) for r, _, files in os.walk(top) for f in files if f == "X"]


def test_help_from_a_folder_with_blanks_quotes_and_a_command():
    c = Console()
    with c:
        moved = os.path.join(c.tmp, FOLDER)
        os.rename(c.folder, moved)
        c.folder = moved
        bin_dir, record = opener(c.tmp)
        c.extra_env.update({"PATH": bin_dir + ":" + os.environ.get("PATH", ""), "OLUX_ARGV": record})
        c.start()
        console_up(c)
        click_help(c)
        check(bool(wait_until(lambda: os.path.exists(record), 10)), "Help started the opener")
        with open(record) as f:
            args = f.read().splitlines()
        expected = "file://" + urllib.parse.quote(os.path.join(moved, PAGE))
        check(args == [expected], "one argument: the page's percent-encoded file address", repr(args))
        path = urllib.parse.unquote(args[0][len("file://"):])
        check(os.path.isfile(path), "the address names the page of the run folder", path)
        check(stray_files(c.tmp) == [] and not os.path.exists("X"), "the folder's name ran nothing",
              str(stray_files(c.tmp)))
        check(c.stop() == 0, "orderly stop")


def click_help(c):
    # the right button opens the main menu at the pointer; Help is its fifth column, fourth row
    x, y = 400, 500
    c.click(x, y, button=3)
    time.sleep(0.5)
    c.click(x + 10 + 4 * 70 + 30, y + 50 + 3 * 25 + 10)


def test_help_without_an_opener_says_so():
    """No xdg-open on PATH: the log names the missing program and the page, the console goes on."""
    c = Console()
    with c:
        empty = os.path.join(c.tmp, "empty")
        os.makedirs(empty)
        c.extra_env.update({"PATH": empty})
        c.start()
        del c.extra_env["PATH"]  # the console keeps it; xdotool needs the usual one
        console_up(c)
        click_help(c)
        page = os.path.join(c.folder, PAGE)
        told = wait_until(lambda: "xdg-open not found" in c.log() and page in c.log(), 10)
        check(bool(told), "log_file.txt names the missing opener and the page", c.log()[-400:])
        check(c.proc.poll() is None, "the console goes on")
        check(c.stop() == 0, "orderly stop")


if __name__ == "__main__":
    main(test_help_from_a_folder_with_blanks_quotes_and_a_command, test_help_without_an_opener_says_so)
