"""The progress lines in log_file.txt are the rows of the start-up and shut-down tables of
app/startup.cpp, in the tables' order: the code, the log and this test read alike. A row whose
step has a condition (the camera, the Arduino opened at start) shows its line only when the
condition holds. Some steps show lines of their own besides (the show's load, its save, a camera
that is not there): those stand between the rows."""
import os
import re

from harness import Console, check, main, wait_until, write_start_options

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "startup.cpp")
CONDITIONAL = {"camera_wanted": "camera", "arduino_wanted": "arduino"}


def table(name):
    """The rows of a table of app/startup.cpp: (name, how its line is shown, condition or None)."""
    text = open(SOURCE).read()
    start = text.index(f" {name}[] = {{")
    body = text[start:text.index("\n};", start)]
    rows = []
    for m in re.finditer(r'^\s*\{"([^"]+)",\s*([^\n]*)\},?$', body, re.M):
        shown = re.match(r"Line::(\w+)", m.group(2))
        condition = next((what for fn, what in CONDITIONAL.items() if fn in m.group(2)), None)
        rows.append((m.group(1), shown.group(1) if shown else "before", condition))
    return rows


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
    start_rows = table("start_up_steps")
    closing = [r[0] for r in table("closing_steps")]
    saving = [r[0] for r in table("saving_steps")]
    check(len(start_rows) > 20 and closing and saving, "the tables are read from app/startup.cpp",
          f"{len(start_rows)} / {len(closing)} / {len(saving)} rows")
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
        wanted_start = [n for n, line, cond in start_rows if line != "none" and (cond is None or cond in opened)]
        wanted = wanted_start + ["Quitting"] + closing + saving
        rows = [line for line in shown if line in wanted]
        check(rows == wanted, f"{what}: the progress lines are the tables' rows, in order", "\n".join(shown))
        # the lines a step shows of its own stand right after its row
        loading = shown.index("Init Sound") + 1
        check(shown[loading].startswith("Loading ") and shown.index("Init Keyboard") > loading,
              f"{what}: the show's load shows its lines between \"Init Sound\" and \"Init Keyboard\"",
              "\n".join(shown))


if __name__ == "__main__":
    main(test_the_log_shows_the_tables_rows_in_order)
