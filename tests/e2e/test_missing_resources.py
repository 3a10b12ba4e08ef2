"""Without its logo or one of its fonts the console says so in a message box and ends with -1,
saving nothing."""
import os

from harness import Console, check, main, wait_until


def snapshot(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            p = os.path.join(root, f)
            st = os.stat(p)
            out[os.path.relpath(p, folder)] = (st.st_size, st.st_mtime_ns)
    return out


def message_box_of(pid):
    """The command line of the message box the program started, if any. A child caught between
    fork and exec still shows the program's own command line, so it does not count yet."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            own = f.read()
    except OSError:
        return None
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            if ppid != pid:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                line = f.read()
            if line == own:
                continue
            return line.replace(b"\0", b" ").decode(errors="replace")
        except (OSError, ValueError, IndexError):
            continue
    return None


CASES = [
    # (file removed from the run folder, the message box text, also on stderr)
    ("gfx/logo.png", "Couldn't load gfx/logo.png", True),
    ("Fonts/neuropol.ttf", "Couldn't load Fonts/neuropol.ttf!", False),
]


def test_missing_resource_ends_with_minus_one():
    for missing, message, on_stderr in CASES:
        def remove(folder, missing=missing):
            os.remove(os.path.join(folder, *missing.split("/")))

        with Console(prepare=remove) as c:
            before = snapshot(c.folder)
            c.start()
            # The box blocks the program until it is acknowledged, as an operator would.
            box = wait_until(lambda: message_box_of(c.proc.pid) or not c.running(), 20, 0.1)
            check(isinstance(box, str) and message in box, f"{missing}: a message box says \"{message}\"",
                  str(box))
            for _ in range(20):
                for w in c.find_windows("^xmessage$"):
                    c.xdotool("mousemove", "--window", w, 5, 5, check_status=False)
                    c.xdotool("windowfocus", "--sync", w, check_status=False)
                    c.xdotool("key", "Return", check_status=False)
                if c.wait_exit(1) is not None:
                    break
            status = c.wait_exit(30)
            check(status == 255, f"{missing}: exit status -1 (255)", str(status))
            if on_stderr:
                check(message in c.output(), f"{missing}: the message is also on stderr")
            after = snapshot(c.folder)
            changed = sorted(p for p in after if p != "log_file.txt" and before.get(p) != after[p])
            check(changed == [], f"{missing}: no show file and no settings file is written", str(changed))


if __name__ == "__main__":
    main(test_missing_resource_ends_with_minus_one)
