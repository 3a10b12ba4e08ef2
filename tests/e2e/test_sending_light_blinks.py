"""The Art-Net sending light blinks: while the output is open, the circle of the universe sent
is filled in green at the blinking alpha, so its green changes from frame to frame; the other
universes' circles stay empty, and with the output closed the light is out."""
import time

from harness import Console, check, console_up, main, own_network_namespace

# The console sends to 127.0.0.1 and listens on the Art-Net port: a private loopback.
own_network_namespace()

LIGHT = (690, 170)        # universe 0's circle: the status area at (680, 40), lights 120 lower
OTHER = (690 + 20, 170)   # universe 1's
DMX_OFF = "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n" \
          "0 / 0 / 0 / 0 / 0 / 0 /\n"


def greens(c, shots=12):
    """The light's and its neighbour's green, shots taken at uneven moments of the blink."""
    light, other = [], []
    for i in range(shots):
        s = c.screenshot()
        light.append(s.pixel(*LIGHT)[1])
        other.append(s.pixel(*OTHER)[1])
        time.sleep(0.013 * (i % 5))
    return light, other


def test_the_sending_light_blinks_while_the_output_is_open():
    with Console() as c:  # the default show sends universe 0 to 127.0.0.1
        c.start()
        console_up(c)
        light, other = greens(c)
        status = c.stop()
    print("light", light, "neighbour", other)
    check(status == 0, "exit status 0", str(status))
    check(max(light) > 60, "the light is lit in green", str(light))
    check(len(set(light)) >= 3, "its green changes from shot to shot: it blinks", str(light))
    check(max(other) < 40, "the next universe's circle stays empty", str(other))


def test_the_light_is_out_with_the_output_closed():
    def prepare(folder):
        with open(f"{folder}/user/config_dmx.txt", "w") as f:
            f.write(DMX_OFF)

    with Console(prepare=prepare) as c:
        c.start()
        console_up(c)
        light, _ = greens(c, shots=4)
        status = c.stop()
    check(status == 0, "exit status 0", str(status))
    check(max(light) < 40, "no light without the output", str(light))


if __name__ == "__main__":
    main(test_the_sending_light_blinks_while_the_output_is_open, test_the_light_is_out_with_the_output_closed)
