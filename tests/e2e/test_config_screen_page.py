"""The screen page of the configuration window: a new size (a width under 1024 refused, the
entry kept) and position reach user/config_screens.txt and the next start's window; a theme
shows at once and after a restart."""

from config_window import (PX, PY, click_and_see, digits, start_on_config, restart, values)
from harness import (Console, check, main, region_changes)


# --- screen page ---------------------------------------------------------------------------

def test_screen_page():
    with Console() as c:
        start_on_config(c, page=4)
        g = c.geometry()
        check((g["WIDTH"], g["HEIGHT"]) == (1368, 800), "the shipped window is 1368 x 800", repr(g))
        size_values = (PX + 120, PY + 138, 45, 55)
        click_and_see(c, (PX + 47, PY + 112), (PX + 20, PY + 105, 55, 15), "Set new size: lights")
        click_and_see(c, (PX + 132, PY + 145), size_values, "a typed 1100 is the new width", digits("1100"))
        c.key(*digits("1023"))
        before = c.screenshot().region(*size_values)
        c.click(PX + 132, PY + 145)
        check(not region_changes(c, size_values, before, timeout=2), "a width of 1023 is refused")
        click_and_see(c, (PX + 132, PY + 180), size_values, "the 1023 stays typed: Height takes it")
        click_and_see(c, (PX + 277, PY + 172), (PX + 250, PY + 165, 55, 15), "Program Position lights")
        click_and_see(c, (PX + 362, PY + 205), (PX + 350, PY + 198, 45, 15), "X takes 40", digits("40"))
        click_and_see(c, (PX + 362, PY + 240), (PX + 350, PY + 233, 45, 15), "Y takes 30", digits("30"))

        background = (1050, 700)                      # a spot of the main window's background
        before = c.screenshot().pixel(*background)
        c.click(PX + 507, PY + 112)                   # "Classic Grey"
        shot = c.wait_screen(lambda s: s.pixel(*background) != before, 10)
        grey = shot.pixel(*background)
        check(grey != before, "Classic Grey changes the background at once", f"{before} -> {grey}")
        check(c.stop() == 0, "the console stops on SIGTERM")
        check(values(c.path("user", "config_screens.txt"))[0] == ["0", "1100 1023", "40 30", ""],
              "config_screens.txt holds the window for the next start",
              repr(values(c.path("user", "config_screens.txt"))))

        restart(c, runs=3)
        g = c.geometry()
        check((g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]) == (40, 30, 1100, 1023),
              "the next start opens the window there, at that size", repr(g))
        spot = (background[0] + 40, background[1] + 30)
        shot = c.wait_screen(lambda s: s.pixel(*spot) == grey, 10)
        check(shot.pixel(*spot) == grey, "and in the theme chosen", f"{shot.pixel(*spot)} / {grey}")
        check(c.stop() == 0, "the console stops on SIGTERM")


if __name__ == "__main__":
    main(test_screen_page)
