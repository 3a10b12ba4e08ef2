"""The main window from the first moment: one window, titled, at its configured place and size;
a display that is missing or does not answer ends start-up with its name and the reason, a
non-zero exit status and nothing written."""
import os
import signal
import subprocess
import time

from harness import Console, check, main, wait_until

PLACE = (40, 30, 1000, 700)  # x, y, width, height in user/config_screens.txt


def place_window(folder):
    x, y, w, h = PLACE
    with open(os.path.join(folder, "user", "config_screens.txt"), "w") as f:
        f.write("#arguments: fullscreen / largeur_ecran / hauteur_ecran / pos_x / pos_y\n"
                f"0 / {w} {h} / {x} {y} /\n")


def snapshot(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            p = os.path.join(root, f)
            st = os.stat(p)
            out[os.path.relpath(p, folder)] = (st.st_size, st.st_mtime_ns)
    return out


def written_since(c, before):
    after = snapshot(c.folder)
    return sorted(p for p in after if p != "log_file.txt" and before.get(p) != after[p])


def test_one_window_at_its_place_from_the_first_moment():
    with Console(prepare=place_window) as c:
        c.start_xvfb()
        root = c.xdotool("search", "--maxdepth", 0, "--name", "").split()
        c.start()
        seen, titled, places = set(), set(), set()
        end = time.monotonic() + 40
        while time.monotonic() < end and "Init Backamnesia" not in c.log():
            if not c.running():
                check(False, "the console runs while it starts", c.output()[-800:])
            mapped = [w for w in c.xdotool("search", "--onlyvisible", "--maxdepth", 1, "--name", "",
                                           check_status=False).split() if w not in root]
            named = c.xdotool("search", "--maxdepth", 1, "--name", "^Ombrelux$", check_status=False).split()
            seen.update(mapped)
            titled.update(named)
            for w in mapped:
                g = c.geometry(w)
                places.add((g.get("X"), g.get("Y"), g.get("WIDTH"), g.get("HEIGHT")))
            time.sleep(0.02)
        check("Init Backamnesia" in c.log(), "the console started")
        check(len(seen) == 1, "one top-level window was ever shown", str(seen))
        check(len(titled) == 1 and titled == seen, "it is the only window titled Ombrelux", f"{titled} {seen}")
        check(places == {PLACE}, "at its configured place and size from the first moment", str(places))
        check(c.stop() == 0, "the console stops in order")


def test_missing_display_is_named_with_its_reason():
    with Console() as c:
        c.display = ":4093"  # no server there
        before = snapshot(c.folder)
        c.start()
        status = c.wait_exit(30)
        check(status == 255, "exit status -1 (255)", str(status))
        out = c.output()
        check("The display :4093 cannot be opened" in out, "stderr names the display", out[-600:])
        check("/tmp/.X11-unix/X4093" in out, "and says why", out[-600:])
        check("The display :4093 cannot be opened" in c.log(), "so does log_file.txt", c.log()[-600:])
        check(written_since(c, before) == [], "no show file and no settings file is written",
              str(written_since(c, before)))


def test_display_that_does_not_answer_ends_start_up():
    with Console() as c:
        c.start_xvfb()
        before = snapshot(c.folder)
        c.xvfb.send_signal(signal.SIGSTOP)  # the server takes connections but never answers
        try:
            started = time.monotonic()
            c.start()
            status = c.wait_exit(60)
            took = time.monotonic() - started
        finally:
            c.xvfb.send_signal(signal.SIGCONT)
        check(status == 255, "exit status -1 (255)", str(status))
        check(took < 40, "within its time limit", f"{took:.1f} s")
        check("did not answer" in c.output() and "did not answer" in c.log(), "stderr and the log say so",
              c.output()[-600:])
        check(written_since(c, before) == [], "nothing is written", str(written_since(c, before)))


if __name__ == "__main__":
    main(test_one_window_at_its_place_from_the_first_moment, test_missing_display_is_named_with_its_reason,
         test_display_that_does_not_answer_ends_start_up)
