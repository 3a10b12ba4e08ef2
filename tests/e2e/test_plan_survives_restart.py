"""A stage plan with symbols, groups, label offsets, shapes and legend text on all four layers,
and "Link LightPlot" on, comes back whole in the next run and is saved again at its exit."""
import os
import struct

from harness import Console, check, main, run_once, wait_until

LAYERS, SLOTS, USED = 4, 128, 126


def ints(values):
    return struct.pack(f"<{len(values)}i", *values)


def texts(lines, width=25):
    return b"".join(t.encode("latin-1")[: width - 1].ljust(width, b"\0") for t in lines)


def symbol_slots(used_value, empty_value):
    return [used_value(l, s) if 1 <= s <= USED else empty_value for l in range(LAYERS) for s in range(SLOTS)]


PLAN_FILES = {
    "plot_nbr_symbols.omx": ints([USED] * LAYERS),
    "plot_typ.omx": ints(symbol_slots(lambda l, s: (s + l) % 67, 999)),
    "plot_chan.omx": ints(symbol_slots(lambda l, s: s + l, 0)),
    # groups of five: the first of each leads the four after it
    "plot_symblink.omx": ints(symbol_slots(lambda l, s: 0 if s % 5 == 1 else s - (s - 1) % 5, 0)),
    "plot_view.omx": bytes([1] * LAYERS),
    "plot_opt_xy.omx": ints([i - 2000 for i in range(4096)]),
    "plot_opt_xy_more.omx": ints([i + 7 for i in range(1024)]),  # layer 4 from slot 25 on
    "plot_shape_type.omx": ints([0] + [1, 7, 8, 9, 11] + [0] * 122),
    "plot_shape_names.omx": texts([""] + ["rideau", "cadre", "rond", "part", "JARDIN"] + [""] * 122),
    "plot_legend.omx": texts([f"ligne {i}" for i in range(40)]),
    "plot_symb_notes.omx": texts(["" if s == 0 or s > USED else f"note {l}.{s}.{k}"
                                  for l in range(LAYERS) for s in range(SLOTS) for k in range(4)]),
}


def grid_line(lines):
    """The values of plot_plan_config.txt after its grid comment; the 8th is the shape count."""
    return next(i for i, line in enumerate(lines) if line.startswith("#arguments: Grid Scale")) + 1


def with_shape_count(config, count):
    lines = config.split("\n")
    values = lines[grid_line(lines)].split(" / ")
    values[7] = str(count)
    lines[grid_line(lines)] = " / ".join(values)
    return "\n".join(lines)


def shape_count(config):
    lines = config.split("\n")
    return lines[grid_line(lines)].split(" / ")[7]


def test_plan_comes_back_in_the_next_run():
    with Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        for name, data in PLAN_FILES.items():
            with open(os.path.join(show, name), "wb") as f:
                f.write(data)
        config = os.path.join(show, "plot_plan_config.txt")
        with open(config) as f:
            text = f.read()
        with open(config, "w") as f:
            f.write(with_shape_count(text, 5))
        with open(os.path.join(show, "indexs.omx"), "r+b") as f:
            f.seek(4 * 4)
            f.write(struct.pack("<i", 3))   # the edited layer
            f.seek(4 * 18)
            f.write(struct.pack("<i", 1))   # "Link LightPlot"

        c.start()
        c.wait_window()
        loaded = wait_until(lambda: c.log().count("Init Backamnesia") >= 2, 30)
        check(bool(loaded) and c.running(), "the plan is loaded without a crash")
        check(c.stop() == 0, "second run starts and stops")
        for name, data in PLAN_FILES.items():
            with open(os.path.join(show, name), "rb") as f:
                check(f.read() == data, f"{name} came back and was saved again")
        with open(config) as f:
            check(shape_count(f.read()) == "5", "the five shapes are still counted")
        with open(os.path.join(show, "indexs.omx"), "rb") as f:
            values = struct.unpack("<128i", f.read(512))
        check(values[18] == 1, '"Link LightPlot" stays on')
        check(values[4] & 0xFFFF == 3, "layer 4 is still the edited layer")


if __name__ == "__main__":
    main(test_plan_comes_back_in_the_next_run)
