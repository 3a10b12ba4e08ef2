"""The progress lines in log_file.txt are the rows of the start-up and shut-down tables, in the
tables' order, as the console itself lists them (olux_progress_lines, built from the same tables):
the tables, the log and this test read alike. A row whose step has a condition (the camera, the
Arduino opened at start) shows its line only when the condition holds. Some steps show lines of
their own besides (the show's load, its save, a camera that is not there): those stand between
the rows."""
import os
import subprocess

from harness import Console, check, main, wait_until, write_start_options


def tables():
    """The start-up lines as (line, the option it waits for or None), and the shut-down lines."""
    out = subprocess.run([os.environ["OMBRELUX_PROGRESS_LINES"]], capture_output=True, text=True,
                         check=True).stdout
    start, stop = [], []
    for row in out.splitlines():
        fields = row.split("\t")
        if fields[0] == "start":
            start.append((fields[1], fields[2] or None))
        elif fields[0] == "stop":
            stop.append(fields[1])
    return start, stop


def progress_lines(log):
    """The progress lines of a log: each is a block of three lines, an empty one, the message,
    the show folder (other log lines stand alone)."""
    lines = log.split("\n")
    out, i = [], 0
    while i + 2 < len(lines):
        if lines[i] == "" and lines[i + 1] != "":
            out.append(lines[i + 1])
            i += 3
        else:
            i += 1
    return out


def test_the_log_shows_the_tables_rows_in_order():
    start_rows, stop_rows = tables()
    check(len(start_rows) > 10 and len(stop_rows) > 5 and stop_rows[0] == "Quitting",
          "the console lists its tables", f"{start_rows} / {stop_rows}")
    for opened in ({"camera", "arduino"}, set()):
        what = "camera and Arduino opened at start" if opened else "nothing opened at start"
        c = Console(prepare=lambda f: write_start_options(f, camera=int("camera" in opened),
                                                          arduino=int("arduino" in opened)))
        with c:
            before = len(c.log())
            c.start()
            up = wait_until(lambda: "Init Backamnesia" in c.log()[before:], 30)
            check(bool(up), f"{what}: start-up ended", c.log()[-600:])
            check(c.stop() == 0, f"{what}: exit status 0")
            shown = progress_lines(c.log()[before:])
        wanted_start = [n for n, option in start_rows if option is None or option in opened]
        wanted = wanted_start + stop_rows
        rows = [line for line in shown if line in wanted]
        check(rows == wanted, f"{what}: the progress lines are the tables' rows, in order", "\n".join(shown))
        # the lines a step shows of its own stand right after its row
        loading = shown.index("Init Sound") + 1
        check(shown[loading].startswith("Loading ") and shown.index("Init Keyboard") > loading,
              f"{what}: the show's load shows its lines between \"Init Sound\" and \"Init Keyboard\"",
              "\n".join(shown))


if __name__ == "__main__":
    main(test_the_log_shows_the_tables_rows_in_order)
