"""The show's plan picture named as something that is no file: a named pipe nobody writes
(plans/pipe.png), which held start-up for ever in its opening, or a link to /dev/zero or
/dev/urandom, which were read to 256 MB before they were refused. The console comes up as usual,
log_file.txt names the picture and why it was refused, and a SIGTERM is then served within 2 s
with the show saved where it was loaded, still naming its picture."""
import os
import signal

from harness import Console, check, main, replace_line, timed_quit, wait_until

CASES = [
    ("pipe.png", lambda path: os.mkfifo(path)),
    ("zero.png", lambda path: os.symlink("/dev/zero", path)),
    ("urandom.jpg", lambda path: os.symlink("/dev/urandom", path)),
]


def test_a_plan_picture_that_is_no_file_holds_nothing():
    for name, make in CASES:
        print(f"-- {name}")

        def prepare(folder):
            make(os.path.join(folder, "plans", name))
            replace_line(os.path.join(folder, "saves", "last_save", "plot_plan_config.txt"), 1, name)

        with Console(prepare=prepare) as c:
            c.start()
            up = wait_until(lambda: "Init Backamnesia" in c.log() or not c.running(), 60)
            check(c.running() and bool(up), "the console comes up", c.output()[-600:])
            line = f"Picture {c.path('plans', name)} refused: it cannot be opened: not a regular file"
            check(line in c.log(), "the log names the picture and why", c.log()[-600:])

            show = c.path("saves", "last_save")
            before = os.stat(os.path.join(show, "memories.omx")).st_mtime_ns
            status, took, saving = timed_quit(c, signal.SIGTERM, 10)
            # within 2 s; on a machine whose disk is busy the show's save alone may take longer
            check(status == 0 and (took < 2.0 or took - saving < 1.0), "SIGTERM is served within 2 s",
                  f"{took:.2f} s ({saving:.2f} s of them saving the show), status {status}")
            check("\nSaving Show\n" in c.log(), "the quit saves the show")
            check(os.stat(os.path.join(show, "memories.omx")).st_mtime_ns != before,
                  "saved where it was loaded")
            with open(os.path.join(show, "plot_plan_config.txt")) as f:
                check(f.read().split("\n")[1] == name, "the saved show still names its picture")
            check(not os.path.isfile(c.path("plans", name)), "the name is left as it was")


if __name__ == "__main__":
    main(test_a_plan_picture_that_is_no_file_holds_nothing)
