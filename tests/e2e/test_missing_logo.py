"""Without gfx/logo.png the console says so in a message box and ends with -1, saving nothing."""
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
    """The command line of the message box the program started, if any."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            if ppid != pid:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                return f.read().replace(b"\0", b" ").decode(errors="replace")
        except (OSError, ValueError, IndexError):
            continue
    return None


def test_missing_logo_ends_with_minus_one():
    def remove_logo(folder):
        logo = os.path.join(folder, "gfx", "logo.png")
        if os.path.exists(logo):
            os.remove(logo)

    with Console(prepare=remove_logo) as c:
        before = snapshot(c.folder)
        c.start()
        # The box blocks the program until it is acknowledged, as an operator would.
        box = wait_until(lambda: message_box_of(c.proc.pid) or not c.running(), 20, 0.1)
        if c.running():
            check(isinstance(box, str) and "Couldn't load gfx/logo.png" in box,
                  "a message box says \"Couldn't load gfx/logo.png\"", str(box))
            # Acknowledge it as an operator would: Return in the box, until the program ends.
            for _ in range(20):
                for w in c.find_windows("^xmessage$"):
                    c.xdotool("mousemove", "--window", w, 5, 5, check_status=False)
                    c.xdotool("windowfocus", "--sync", w, check_status=False)
                    c.xdotool("key", "Return", check_status=False)
                if c.wait_exit(1) is not None:
                    break
        status = c.wait_exit(30)
        check(status == 255, "exit status -1 (255)", str(status))
        check("Couldn't load gfx/logo.png" in c.output(), "the message is also on stderr")
        after = snapshot(c.folder)
        changed = sorted(p for p in after if p != "log_file.txt" and before.get(p) != after[p])
        check(changed == [], "no show file and no settings file is written", str(changed))


if __name__ == "__main__":
    main(test_missing_logo_ends_with_minus_one)
