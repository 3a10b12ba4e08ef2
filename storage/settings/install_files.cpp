// Installation files of user/: one reader and one writer each, straight on the live settings.
// Writers go through a temporary file and a rename, so a crash never leaves half a file.
#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "core/tables/storage.h"
#include "core/status.h"

namespace {
// Keeps v when it lies in lo..hi: the limits of the configuration pages hold on reading too.
void take_if_in(int& target, int v, int lo, int hi) {
    // Both limits are included. A value outside leaves target untouched, so the setting in force
    // stays instead of moving to the nearest limit.
    if (v >= lo && v <= hi) target = v;
}

// 0 when the file is on disk, -1 when not (the report, the log and stderr say so).
int save_user_file(const char* name, const std::string& text, const char* saved, const char* failed) {
    // Shared end of most of the writers below. A null saved text makes a success silent, while a
    // failure is reported in any case.
    bool ok = save_settings_file(user_file_path(name), text);
    if (ok && saved) report_printf(false, "%s", saved);
    if (!ok) report_printf(true, "%s", failed);
    return ok ? 0 : -1;
}
} // namespace

// ---- config_onstart.txt ----
int load_onstart_config() {
    // A missing file is no error for the caller: the settings keep their present values and the
    // result is 0. The other loaders here follow the same rule.
    FILE* f = open_settings_file(user_file_path("config_onstart.txt"));
    if (!f) {
        report_printf(false, "!config_onstart.txt");
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! config_onstart.txt");
    // The order of the four values is that of Save_onstart_Config(). Change both together.
    r.scan("%d / %d / %d / %d /", &camera_on_open, &open_arduino_on_open, &enable_Remoxa, &expert_mode);
    fclose(f);
    return 0;
}

// The first line is there for the loader too, which calls comment_line() before it scans. Without
// it the line of values would be taken in its place.
int Save_onstart_Config() {
    return save_user_file(
        "config_onstart.txt",
        "#arguments:values 0-1: open camera / open arduino / open Remoxa server / expert_mode /\n" +
            c_format("%d / %d / %d / %d /\n", camera_on_open, open_arduino_on_open, enable_Remoxa,
                     expert_mode),
        "Saved config_onstart.txt", "!user/config_onstart.txt");
}

// ---- config_screens.txt ----
int load_screen_config() {
    // Reads over the live screen settings and then checks each of them, which is why the values in
    // force are set aside first.
    FILE* f = open_settings_file(user_file_path("config_screens.txt"));
    if (!f) {
        report_printf(false, "!config_screens.txt");
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! config_screens.txt");
    settings_tally tally("config_screens.txt");
    // Copies taken before the scan overwrites the variables. They are the fallbacks for the checks
    // below.
    const int w = largeur_ecran, h = hauteur_ecran, x = posX_mainwindow, y = posY_mainwindow;
    // Width and height are separated by a space, not a slash, and so are the two positions.
    // Save_Screen_Config() writes the same pattern, although its header line shows slashes
    // throughout.
    tally.expect(r.scan("%d / %d %d / %d %d /", &index_fullscreen, &largeur_ecran, &hauteur_ecran,
                        &posX_mainwindow, &posY_mainwindow),
                 5);
    fclose(f);
    // every window origin is held to this size: no screen is that small or that large
    tally.hold(largeur_ecran, SCREEN_SIDE_MIN, SCREEN_SIDE_MAX, w);
    // Each side is judged alone: a bad height returns to the old height while a good new width
    // stays.
    tally.hold(hauteur_ecran, SCREEN_SIDE_MIN, SCREEN_SIDE_MAX, h);
    // Positions may be negative, as for a window on a monitor to the left of the main one or above
    // it.
    tally.hold(posX_mainwindow, -SCREEN_SIDE_MAX, SCREEN_SIDE_MAX, x);
    tally.hold(posY_mainwindow, -SCREEN_SIDE_MAX, SCREEN_SIDE_MAX, y);
    tally.report();
    return 0;
}

int Save_Screen_Config() {
    return save_user_file("config_screens.txt",
                          "#arguments: fullscreen / largeur_ecran / hauteur_ecran / pos_x / pos_y\n" +
                              c_format("%d / %d %d / %d %d /\n", index_fullscreen, largeur_ecran,
                                       hauteur_ecran, posX_mainwindow, posY_mainwindow),
                          "Saved config_screen.txt", "!user/config_screens.txt");
}

// ---- config_core.txt ----
int load_core_config() {
    // The file is three pairs of a header line and a line of values. When a header cannot be read,
    // the values of that pair are not scanned and the settings they hold stay as they are.
    FILE* f = open_settings_file(user_file_path("config_core.txt"));
    if (!f) {
        report_printf(false, "!config_core.txt");
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) {
        report_printf(false, "! config_core.txt");
    } else {
        // Filled with the current counts, so a value the scan does not supply is compared and
        // written back unchanged. Reading into copies also keeps an out-of-range number away from
        // the live settings.
        int v[7] = {core_user_define_nb_faders,      core_user_define_nb_docks,
                    core_user_define_nb_chasers,     core_user_define_nb_tracks_per_chasers,
                    core_user_define_nb_gridplayers, core_user_define_nb_bangers,
                    core_user_define_nb_echo};
        r.scan("%d / %d / %d / %d / %d / %d / %d /", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
        // The values are taken one by one, so a bad one does not spoil the line: with 40 / 9 / 64,
        // the 9 docks are ignored and the 64 chasers are accepted.
        take_if_in(core_user_define_nb_faders, v[0], 1, NB_FADERS);
        take_if_in(core_user_define_nb_docks, v[1], 1, 6);
        take_if_in(core_user_define_nb_chasers, v[2], 1, 128);
        take_if_in(core_user_define_nb_tracks_per_chasers, v[3], 1, 24);
        take_if_in(core_user_define_nb_gridplayers, v[4], 1, 4);
        take_if_in(core_user_define_nb_bangers, v[5], 1, 128);
        take_if_in(core_user_define_nb_echo, v[6], 1, 24);
    }
    if (!r.comment_line()) {
        report_printf(false, "! config_core.txt");
    } else {
        // Nine switches follow, in the order of the array's indexes. They are copied first for the
        // same reason as the counts above.
        int* c = core_do_calculations;
        int v[9];
        for (int i = 0; i < 9; i++) v[i] = c[i];
        r.scan("%d / %d / %d / %d / %d / %d / %d / %d / %d /", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
               &v[6], &v[7], &v[8]);
        // Anything other than 0 or 1 keeps the current switch: a 2 does not count as on.
        for (int i = 0; i < 9; i++) take_if_in(c[i], v[i], 0, 1);
    }
    if (!r.comment_line()) {
        report_printf(false, "! config_core.txt");
    } else {
        int bps = BPS_RATE, dmxin = dmxINrate;
        r.scan("%d / %d /", &bps, &dmxin);
        // The limits come from the constants, so the range quoted in the header line of the file
        // is text for the user and has no effect on reading.
        take_if_in(BPS_RATE, bps, BPS_RATE_MIN, BPS_RATE_MAX);
        take_if_in(dmxINrate, dmxin, DMXIN_RATE_MIN, DMXIN_RATE_MAX);
    }
    fclose(f);
    return 0;
}

// Writes the three pairs in the order load_core_config() expects. The values are matched by
// position alone, so a new one goes at the end of its line in both functions, together with the
// array sizes in the loader.
int Save_Core_Config() {
    const int* c = core_do_calculations;
    return save_user_file("config_core.txt",
                          "#arguments: nb_faders / nb_docks / nb_chasers/ nb_tracks per chasers / "
                          "nb_gridplayers / nb_bangers /\n" +
                              c_format("%d / %d / %d / %d / %d / %d / %d /\n", core_user_define_nb_faders,
                                       core_user_define_nb_docks, core_user_define_nb_chasers,
                                       core_user_define_nb_tracks_per_chasers,
                                       core_user_define_nb_gridplayers, core_user_define_nb_bangers,
                                       core_user_define_nb_echo) +
                              "#arguments: do faders (0-1) /do cuelist (0-1) / do bangers (0-1)/ do trichro "
                              "(0-1) / do videotracking (0-1) / do chasers (0/1) / do Grid (0-1) /\n" +
                              c_format("%d / %d / %d / %d / %d / %d / %d / %d / %d /\n", c[0], c[1], c[2],
                                       c[3], c[4], c[5], c[6], c[7], c[8]) +
                              "#arguments: BPS RATE (25-200, should be 50) / DMX IN RATE (25-50) / \n" +
                              c_format("%d / %d /\n", BPS_RATE, dmxINrate),
                          "Saved config_core.txt", "!user/config_core.txt");
}

// ---- general_set_up.txt ----
namespace {
// The upper limit comes second, so the screen wins when the two conflict: on a screen 800 wide, a
// width of 900 is raised to 1024 and then cut to 800. largeur_ecran must have its final value by
// then, so the screen configuration has to be loaded before the general one.
void limit_fader_space() {
    if (LargeurEspaceFaderSize < 1024) LargeurEspaceFaderSize = 1024;
    if (LargeurEspaceFaderSize > largeur_ecran) LargeurEspaceFaderSize = largeur_ecran;
}
} // namespace

int Load_setup_conf() {
    FILE* f = open_settings_file(user_file_path("general_set_up.txt"));
    if (!f) {
        report_printf(true, "Error on opening user/general_set_up.txt");
        // The width already in memory can be too large for the screen as well, so it is limited
        // even when there is no file.
        limit_fader_space();
        return 0;
    }
    report_printf(false, "user/general_set_up.txt opened");
    settings_reader r(f);
    // A header that cannot be read is reported, but the values are scanned all the same, unlike in
    // load_core_config().
    if (r.comment_line())
        report_printf(false, "user/general_set_up.txt readed");
    else
        report_printf(true, "Error on reading user/general_set_up.txt");
    // Eight integers and then one float, the bang time. The format has to follow the types of the
    // variables, since scanning with %d into a float would store a wrong bit pattern.
    r.scan("%d / %d / %d / %d / %d / %d / %d / %d / %f /", &default_step_level, &wheellevel_absolutemode,
           &check_channel_level, &dimmer_check_level, &index_blink_change_memories,
           &index_midi_auto_desaffect, &dmx_view, &index_preloaded_sounds, &default_time_of_the_bang);
    if (!r.comment_line()) report_printf(false, "Error reading general_set_up.txt");
    r.scan("%d / %d / %d /", &automatic_time_for_save, &index_nbre_players_visibles, &LargeurEspaceFaderSize);
    fclose(f);
    // The number of players moves to the nearest of 1 and 4: 0 gives 1 and 9 gives 4.
    if (index_nbre_players_visibles <= 0) index_nbre_players_visibles = 1;
    if (index_nbre_players_visibles > 4) index_nbre_players_visibles = 4;
    // Needed after the second scan, which has just put the width from the file into
    // LargeurEspaceFaderSize unchecked.
    limit_fader_space();
    return 0;
}

// The bang time is written with one decimal, so a finer value changes on the next load: 1.26 comes
// back as 1.3. The fader space width is saved as limited on loading or as changed since.
int Save_setup_conf() {
    return save_user_file("general_set_up.txt",
                          "#arguments: default step level / level wheel absolute mode / channel check level "
                          "/ dimmer check level / blink on mem change /  midi auto desaffect / dmx view / "
                          "preloaded sounds / bang stay time\n" +
                              c_format("%d / %d / %d / %d / %d / %d / %d / %d / %.1f /\n", default_step_level,
                                       wheellevel_absolutemode, check_channel_level, dimmer_check_level,
                                       index_blink_change_memories, index_midi_auto_desaffect, dmx_view,
                                       index_preloaded_sounds, default_time_of_the_bang) +
                              "#arguments: autosave time in sec / nbr audioplayers / fader space width /\n" +
                              c_format("%d / %d / %d /\n", automatic_time_for_save,
                                       index_nbre_players_visibles, LargeurEspaceFaderSize),
                          "Saved /general_set_up.txt", "!user/general_set_up.txt");
}

// ---- launchpad_lighting.txt ----
namespace {
// Copies the six named codes into the table launchpad_color. The position in the list is the
// colour's index there, orange 0 to dark orange 5, so reordering the list would swap colours for
// whatever reads the table.
void copy_launchpad_calibration() {
    const int codes[6] = {lch_orange, lch_green, lch_yellow, lch_red, lch_ambre, lch_orange_fonce};
    for (int i = 0; i < 6; i++) launchpad_color[i] = codes[i];
}
} // namespace

int Load_Launchpad_RetroLight() {
    FILE* f = open_settings_file(user_file_path("launchpad_lighting.txt"));
    if (!f) {
        report_printf(false, "! launchpad_lighting.txt");
        // The table has to be filled even without a file, from the codes the variables already
        // hold.
        copy_launchpad_calibration();
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! launchpad_lighting.txt");
    r.scan("%d / %d / %d / %d / %d / %d /", &lch_orange, &lch_green, &lch_yellow, &lch_red, &lch_ambre,
           &lch_orange_fonce);
    fclose(f);
    // Kept as written (the file is the user's), but a pad never takes a velocity past 127.
    for (int colour : {lch_orange, lch_green, lch_yellow, lch_red, lch_ambre, lch_orange_fonce}) {
        if (colour >= 0 && colour <= 127) continue;
        report_printf(true, "! launchpad_lighting.txt: colour %d is outside 0..127 and is not sent", colour);
        // One message is enough: with 200 and 300 in the file, the report names the first one met.
        break;
    }
    // Comes after the scan so that the table follows the file. A code outside 0..127 is copied
    // too, since the check above reports it without changing it.
    copy_launchpad_calibration();
    return 0;
}

// Builds the text without touching the disk, and Save_Launchpad_RetroLight() writes it. The six
// codes stand in the order in which the loader scans them.
std::string render_launchpad_lighting() {
    return "#arguments: orange / green / yellow / red  / ambre / dark orange /\n" +
           c_format("%d / %d / %d / %d / %d / %d /\n", lch_orange, lch_green, lch_yellow, lch_red, lch_ambre,
                    lch_orange_fonce);
}

int Save_Launchpad_RetroLight() {
    return save_user_file("launchpad_lighting.txt", render_launchpad_lighting(),
                          "Saved launchpad_lighting.txt", "!user/launchpad_lighting.txt");
}

// ---- show_coming_from.txt: the whole file is the text ----
int load_show_coming_from() {
    // This file has no header line, so the text is read directly. Calling comment_line() first, as
    // the other loaders do, would take the text itself.
    FILE* f = open_settings_file(user_file_path("show_coming_from.txt"));
    if (!f) {
        report_printf(true, "Error on opening user/show_coming_from.txt");
        return 0;
    }
    report_printf(false, "user/show_coming_from.txt opened");
    // As large as the live text, so what fits here fits there. Reading into a local copy keeps the
    // present text when the read fails.
    char line[sizeof my_show_is_coming_from];
    settings_reader r(f);
    if (r.raw_line(line, sizeof line))
        snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "%s", line);
    fclose(f);
    report_printf(false, "loaded show_coming_from.txt");
    return 0;
}

// Writes the bare text, with no header and no added line end, to match the loader.
int write_show_coming_from() {
    write_file_atomically(user_file_path("show_coming_from.txt"), my_show_is_coming_from);
    return 0;
}

// ---- remoxa_pictures.txt ----
// The web folder the device fetches the remote's pictures from. Every picture command carries
// it: a folder that is empty, too long or not plain printable text is refused, the last kept.
int load_remoxa_pictures_conf() {
    // Checks the folder in a local buffer before the live one is touched, so each early return
    // leaves Remoxa_picture_base as it was.
    FILE* f = open_settings_file(user_file_path("remoxa_pictures.txt"));
    if (!f) {
        report_printf(false, "! remoxa_pictures.txt");
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! remoxa_pictures.txt");
    // Starts empty so that a file with no second line gives an empty folder, which the check below
    // refuses.
    char line[512] = "";
    r.raw_line(line, sizeof line);
    fclose(f);
    // Cuts at the first carriage return or line feed, so a file with Windows line ends does not
    // fail the printable test because of its ending. Without a line end, strcspn gives the length
    // and the terminator is written over itself.
    line[std::strcspn(line, "\r\n")] = '\0';
    if (!remote_picture_base_ok(line)) {
        report_printf(true, "remoxa_pictures.txt: picture folder refused, kept %s", Remoxa_picture_base);
        // The size constant includes the terminating zero, so the longest folder has one character
        // fewer.
        status_printf(">>Remoxa pictures folder refused (1 to %d printable characters): kept %s",
                      REMOTE_PICTURE_BASE_SIZE - 1, Remoxa_picture_base);
        return 0;
    }
    // whole, never cut: remote_picture_base_ok() refused what does not fit
    std::memcpy(Remoxa_picture_base, line, std::strlen(line) + 1);
    return 0;
}

// The line end added after the folder is what the loader strips again. The result is 0 even when
// the write fails, and the failure shows in the report.
int save_remoxa_pictures_conf() {
    save_user_file("remoxa_pictures.txt",
                   "#arguments: Remoxa pictures: the web folder the device fetches every picture from /\n" +
                       std::string(Remoxa_picture_base) + "\n",
                   "Saved remoxa_pictures.txt", "!user/remoxa_pictures.txt");
    return 0;
}

// ---- config_network.txt ----
int load_network_conf() {
    // Six headers alternate with six values or groups of values, all matched by position. The
    // calls below must keep the order of save_network_settings(), as a swap would put one address
    // into the variable of another.
    FILE* f = open_settings_file(user_file_path("config_network.txt"));
    if (!f) {
        report_printf(false, "! config_network.txt\n");
        return 0;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! config_network.txt");
    // Addresses are read as text, each with the size of its own array as the limit.
    r.token(IP_artnet_IN, sizeof IP_artnet_IN);
    r.comment_line();
    r.token(IP_artnet_OUT, sizeof IP_artnet_OUT);
    // Steps over the header between two values. Without it, the next read would start on the
    // header instead of the value.
    r.comment_line();
    r.scan("%d / %d /", &serveurport_artnet, &clientport_artnet);
    r.comment_line();
    r.token(IP_Stylopad, sizeof IP_Stylopad);
    r.comment_line();
    r.token(specified_SP_ip, sizeof specified_SP_ip);
    r.comment_line();
    // The last line carries both ports of the remote and the number of times each message is sent,
    // in the order they are written.
    r.scan("%d / %d / %d /", &serveurport_Remoxa, &clientport_Remoxa, &nbre_d_envois_de_l_info);
    fclose(f);
    return 0;
}

int save_network_settings() {
    // The std::string around the first address makes the whole chain a string concatenation, which
    // is why the later character arrays can be added as they are.
    std::string text =
        "#arguments: Receive art-net Socket  \n" + std::string(IP_artnet_IN) + "\n" +
        "#arguments: Send art-net Socket \n" + IP_artnet_OUT + "\n" +
        "#arguments: Art-net UDP PORT IN / UDP PORT OUT \n" +
        c_format("%d / %d /\n", serveurport_artnet, clientport_artnet) +
        "#arguments: Stylopad-Remoxa Socket /\n" + IP_Stylopad + "\n" +
        "#arguments: Stylopad-Remoxa  SEND TO adress ( iPhone/iPad) \n" + specified_SP_ip + "\n" +
        "Stylopad-Remoxa UDP PORT IN from SP / Remoxa UDP PORT OUT TO SP / Iterations /\n" +
        c_format("%d / %d / %d /\n", serveurport_Remoxa, clientport_Remoxa, nbre_d_envois_de_l_info);
    // Written directly rather than through save_user_file(), so the outcome goes to the status
    // line. The function returns 0 either way.
    if (write_file_atomically(user_file_path("config_network.txt"), text))
        status_printf(">>Saved Network configuration");
    else
        status_printf(">>Network configuration not saved");
    return 0;
}
