"""A full screen asked at another size than the desktop's starts: the window covers the
desktop, the console comes up, logs and stops in order; no X error ends it."""
from harness import SCREEN_H, SCREEN_W, Console, check, main, wait_until


def full_screen(w, h):
    def prepare(folder):
        with open(f"{folder}/user/config_screens.txt", "w") as f:
            f.write("#arguments: fullscreen / largeur_ecran / hauteur_ecran / pos_x / pos_y\n"
                    f"1 / {w} {h} / 0 0 /\n")
    return prepare


def test_a_full_screen_of_another_size_starts():
    for w, h in ((1024, 768), (SCREEN_W, SCREEN_H), (1600, 1200)):
        print(f"-- full screen asked at {w} x {h} on a {SCREEN_W} x {SCREEN_H} desktop")
        with Console(prepare=full_screen(w, h)) as c:
            c.start()
            up = wait_until(lambda: "Init Backamnesia" in c.log() or not c.running(), 40)
            check(c.running(), "the console runs", c.output()[-800:])
            check(bool(up), "start-up finished, with its log", c.log()[-400:])
            check("X Error" not in c.output() and "X error" not in c.log(), "no X error",
                  c.output()[-800:])
            said = f"Full screen at the desktop's size, {SCREEN_W} x {SCREEN_H} ({w} x {h} asked)"
            check((said in c.log()) == ((w, h) != (SCREEN_W, SCREEN_H)), "the log says which size it took",
                  c.log()[-400:])
            window = c.wait_window()
            g = c.geometry(window)
            check((g.get("X"), g.get("Y"), g.get("WIDTH"), g.get("HEIGHT")) == (0, 0, SCREEN_W, SCREEN_H),
                  "the window covers the desktop", str(g))
            shot = c.screenshot()
            check(not shot.all_black(), "the console is drawn on it")
            check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_a_full_screen_of_another_size_starts)
