"""The stage plan window as the operator sees it: a show's picture under its symbols, the right
button panning the plan, the mode button cycling to THE PLOT, and the view exported as JPEGs of
the drawing area (and of the whole window below the bar in LEGEND mode)."""
import os
import struct
import subprocess
import time

from harness import Console, Shot, check, close, main, wait_until, run_once

LAYERS, SLOTS = 4, 128
WINDOW_X, WINDOW_Y = 100, 200          # the plan window's default origin
AREA_X, AREA_Y = WINDOW_X + 230, WINDOW_Y + 50  # plan point (0, 0) with no panning
BAR_X, BAR_Y = WINDOW_X + 230, WINDOW_Y + 10
RED, BLUE = (200, 30, 30), (30, 60, 190)
SCREEN_H = 800                         # the console's screen in the shipped settings


def ints(values):
    return struct.pack(f"<{len(values)}i", *values)


def floats(values):
    return struct.pack(f"<{len(values)}f", *values)


def per_slot(layer0, empty):
    """Layer 0's slots from a dict {slot: value}, every other slot empty."""
    return [layer0.get(s, empty) if l == 0 else empty for l in range(LAYERS) for s in range(SLOTS)]


def prepare(folder):
    plans = os.path.join(folder, "plans")
    os.makedirs(plans, exist_ok=True)
    # A 400 x 300 venue picture: blue, with a red square in its top-left corner.
    subprocess.run(["convert", "-size", "400x300", "xc:rgb(30,60,190)", "-fill", "rgb(200,30,30)",
                    "-draw", "rectangle 0,0 99,99", os.path.join(plans, "stage.png")], check=True)


def write_show(show):
    files = {
        "windows.omx": ints([912] + [0] * 71),
        "plot_nbr_symbols.omx": ints([2, 0, 0, 0]),
        "plot_typ.omx": ints(per_slot({1: 1, 2: 30}, 999)),          # a PC 1kw and a T8
        "plot_positions.omx": ints([v for l in range(LAYERS) for s in range(SLOTS)
                                    for v in ({1: (500, 200), 2: (560, 400)}.get(s, (0, 0)) if l == 0 else (0, 0))]),
        "plot_chan.omx": ints(per_slot({1: 1, 2: 2}, 0)),
        "plot_view.omx": bytes([1, 0, 0, 0]),
        "plot_opt_view.omx": bytes(12),                                # no labels over the symbols
    }
    for name, data in files.items():
        with open(os.path.join(show, name), "wb") as f:
            f.write(data)
    config = os.path.join(show, "plot_plan_config.txt")
    with open(config) as f:
        lines = f.read().split("\n")
    lines[1] = "stage.png"
    lines[3] = "200 / 150 / 400 / 300 / 0.000000 / 1.000000 / 0 / 1.000000 /"  # corner on the plan origin
    with open(config, "w") as f:
        f.write("\n".join(lines))


def dark_pixels(shot, x, y, w, h):
    return sum(1 for p in shot.region(x, y, w, h) if max(p) < 60)


def jpeg(c):
    return c.path("import_export", "plot", ".jpg")


def jpeg_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split())


def exported(c, after):
    """Waits for the export file written after the given time; returns its size."""
    path = jpeg(c)
    wait_until(lambda: os.path.exists(path) and os.path.getmtime(path) > after and os.path.getsize(path) > 0, 10)
    time.sleep(0.3)  # the file is written in one go, but leave it to be closed
    check(os.path.exists(path), "the export file is written", path)
    return jpeg_size(path)


def jpeg_pixel(path, x, y):
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)] %[fx:int(255*p{{{x},{y}}}.g)] "
                          f"%[fx:int(255*p{{{x},{y}}}.b)]", "info:"], capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split())


def right_drag(c, x1, y1, x2, y2):
    """The pan follows the pointer at the 10 Hz tick: hold still before and after moving."""
    c.move(x1, y1)
    c.xdotool("mousedown", 3)
    time.sleep(0.4)
    for i in range(1, 11):
        c.move(x1 + (x2 - x1) * i // 10, y1 + (y2 - y1) * i // 10)
        time.sleep(0.03)
    time.sleep(0.4)
    c.xdotool("mouseup", 3)


def test_plan_window_shows_pans_cycles_and_exports():
    with Console(prepare=prepare) as c:
        check(run_once(c) == 0, "first run starts and stops")
        write_show(c.path("saves", "last_save"))
        c.start()
        c.wait_window()

        shot = c.wait_screen(lambda s: close(s.pixel(AREA_X + 25, AREA_Y + 25), RED, 8))
        shot.save_png(os.path.join(c.tmp, "plan.png"))
        check(close(shot.pixel(AREA_X + 25, AREA_Y + 25), RED, 8), "the picture's red corner sits on the plan origin",
              str(shot.pixel(AREA_X + 25, AREA_Y + 25)))
        check(close(shot.pixel(AREA_X + 275, AREA_Y + 255), BLUE, 8), "the rest of the picture is blue",
              str(shot.pixel(AREA_X + 275, AREA_Y + 255)))
        # The PC: a black half disc above its position, outlines around its body below.
        sx, sy = AREA_X + 500, AREA_Y + 200
        check(dark_pixels(shot, sx - 12, sy - 12, 25, 36) > 30, "the PC symbol is drawn at its position")
        check(dark_pixels(shot, sx - 12, sy - 60, 25, 36) == 0, "nothing is drawn above it")
        # The T8: a 120 x 20 body with eight lamp circles, at half size 60 x 10 pixels.
        tx, ty = AREA_X + 560, AREA_Y + 400
        check(dark_pixels(shot, tx - 32, ty - 7, 64, 14) > 60, "the T8 symbol is drawn with its circles")

        # Panning with the right button: the plan follows the pointer one to one.
        c.click(AREA_X + 700, AREA_Y + 400)  # the plan window takes the focus
        right_drag(c, AREA_X + 700, AREA_Y + 400, AREA_X + 750, AREA_Y + 430)
        moved = (AREA_X + 50, AREA_Y + 30)
        shot = c.wait_screen(lambda s: close(s.pixel(moved[0] + 65, moved[1] + 15), RED, 8))
        check(close(shot.pixel(moved[0] + 65, moved[1] + 15), RED, 8), "the red corner moved by (50, 30)",
              str(shot.pixel(moved[0] + 65, moved[1] + 15)))
        check(dark_pixels(shot, sx + 50 - 12, sy + 30 - 12, 25, 36) > 30, "the symbol moved with the plan")
        check(dark_pixels(shot, sx - 12, sy - 12, 25, 36) < 10, "and left its old place")

        # The export: the drawing area as it is seen.
        before = time.time()
        time.sleep(0.05)
        c.click(BAR_X + 670, BAR_Y + 5)
        check(exported(c, before) == (1024 - 230, 750 - 50), "the export holds the drawing area, 794 x 700")
        shot = c.screenshot()
        for px, py in ((75, 25), (310, 260)):  # off the grid's dots
            got, seen = jpeg_pixel(jpeg(c), px, py), shot.pixel(AREA_X + px, AREA_Y + py)
            check(close(got, seen, 40), f"the export matches the screen at ({px}, {py})", f"{got} vs {seen}")
        # The console's screen is 800 pixels high: the window's bottom lies past it, and is black.
        bottom = SCREEN_H - AREA_Y
        got = jpeg_pixel(jpeg(c), 300, bottom + 50)
        check(max(got) < 30, "past the screen's edge the export is black", str(got))

        # SHAPES, SYMBOLS, LEGEND: the export of the legend holds the whole window below the bar.
        for _ in range(3):
            c.click(BAR_X + 180, BAR_Y + 5)
            time.sleep(0.15)
        before = time.time()
        time.sleep(0.05)
        c.click(BAR_X + 670, BAR_Y + 5)
        check(exported(c, before) == (1024, 750 - 50), "the legend's export holds the window below the bar")

        # THE PLOT: no side panel, the plot starts at the window's left edge.
        c.click(BAR_X + 180, BAR_Y + 5)
        red = (WINDOW_X + 50 + 70, AREA_Y + 30 + 20)
        shot = c.wait_screen(lambda s: close(s.pixel(*red), RED, 8))
        check(close(shot.pixel(*red), RED, 8), "in THE PLOT the picture starts at the window's edge",
              str(shot.pixel(*red)))
        shot.save_png(os.path.join(c.tmp, "plot.png"))
        check(c.running(), "the console is still running")
        check(c.stop() == 0, "and stops in order")


if __name__ == "__main__":
    main(test_plan_window_shows_pans_cycles_and_exports)
