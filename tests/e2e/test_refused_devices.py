"""Devices that are wanted but absent (USB DMX interfaces, vendor library, camera, Arduino
port) are refused one by one: the console starts, paints and quits in order all the same."""
import tempfile

from harness import Console, check, main, wait_until

ONSTART = "#arguments:values 0-1: open camera / open arduino / open Remoxa server / expert_mode /\n" \
          "1 / 1 / 0 / 0 /\n"
DMX = "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n" \
      "0 / 1 / 1 / 1 / 1 / 0 / 0 /\n"


def test_absent_devices_do_not_end_the_program():
    def prepare(folder):
        with open(f"{folder}/user/config_onstart.txt", "w") as f:
            f.write(ONSTART)
        with open(f"{folder}/user/config_dmx.txt", "w") as f:
            f.write(DMX)

    with Console(prepare=prepare) as c:
        c.start()
        c.wait_window()
        shot = c.wait_screen(lambda s: not s.all_black(), timeout=20)
        check(not shot.all_black(), "the frame is painted")
        wait_until(lambda: "Init Backamnesia" in c.log().split("\n"), 30, 0.1)
        lines = c.log().split("\n")
        for m in ("Init Dmx", "Init Camera", "Init Arduino", "Init Backamnesia"):
            check(m in lines, f"start-up went through '{m}'")
        check(c.running(), "still running with every device refused")
        status = c.stop()
        check(status == 0, "orderly exit, status 0", str(status))
        check("Saving Setup Conf" in c.log().split("\n"), "the show and settings are saved on the way out")


def test_no_sound_system_is_one_line_of_ours_in_the_log():
    # An empty ALSA configuration refuses both the playback device and the sequencer, as a
    # machine without a sound card does, whatever this machine has.
    empty = tempfile.NamedTemporaryFile(prefix="olux-alsa-", suffix=".conf")
    env = {"ALSA_CONFIG_PATH": empty.name, "ALSOFT_DRIVERS": "alsa", "OMBRELUX_MIDI": "alsa"}
    with empty, Console(env=env) as c:
        c.start()
        c.wait_window()
        wait_until(lambda: "Init Backamnesia" in c.log().split("\n"), 30, 0.1)
        lines = c.log().split("\n")
        check("no sound card: audio players are silent" in lines, "our line for the missing sound card")
        check("no MIDI system" in lines, "our line for the missing sequencer")
        check(any(l.startswith("ALSA lib ") for l in lines), "the library's own lines are in the log")
        status = c.stop()
        check(status == 0, "orderly exit, status 0", str(status))
        out = c.output()
        check("ALSA lib" not in out and "AL lib" not in out, "nothing of the sound libraries on stderr",
              out[:400])


if __name__ == "__main__":
    main(test_absent_devices_do_not_end_the_program, test_no_sound_system_is_one_line_of_ours_in_the_log)
