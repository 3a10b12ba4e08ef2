// Rows of the show file table for the window frame: the window positions and the window stack,
// with config_windows.txt, the origins of the windows (read by every load).
#include "storage/show/show_rows.h"
#include "effects/tables.h"
#include "faders/tables.h"
#include "storage/report.h"
#include "storage/settings/settings_files.h"
#include "storage/settings/text_format.h"
#include "ui/tables.h"
#include "ui/typed_entry.h"
#include "ui/window_manager.h"

using namespace show_rows;

namespace {
const char* const window_comments[6] = {
    "#arguments: X Y position of windows: Colors / Numeric / Video / Patch /",
    "#arguments:  Save Load Report / Time / Sequenciel /",
    "#arguments:   FadersSpace(Y only) / Config window / Confirm Box / MiniSeq / Save Window",
    "#arguments: X Y position of windows: Help Window / Alarm window / Config window / Banger",
    "#arguments: X Y position of windows: Wizard window/ Minifaders / List / Chasers",
    "#arguments: X Y position of windows: RemoxaBuilder / Grider / Plot / Main Menu / Draw / Echo /",
};

std::string render_window_conf() {
    std::string t;
    t += std::string(window_comments[0]) + "\n" +
         c_format("%d %d / %d  %d / %d %d / %d %d /\n", xtrichro_window, ytrichro_window, xnum_window, ynum_window,
                  videoX, videoY, xpatch_window, ypatch_window);
    t += std::string(window_comments[1]) + "\n" +
         c_format("%d %d / %d %d / %d %d /\n", report_SL_X, report_SL_Y, xtime_window, ytime_window, xseq_window, yseq_window);
    t += std::string(window_comments[2]) + "\n" +
         c_format("%d / %d %d / %d %d /\n", YFader, XConfirm, YConfirm, xsave_window, ysave_window);
    t += std::string(window_comments[3]) + "\n" +
         c_format("%d %d / %d %d / %d %d / %d %d /\n", XAlarm, YAlarm, XAudio, YAudio, window_cfgX, window_cfgY, X_banger, Y_banger);
    t += std::string(window_comments[4]) + "\n" +
         c_format("%d %d / %d  %d / %d %d / %d %d / %d %d /\n", Xwizard, Ywizard, xMinifaders, yMinifaders, Xlistproj,
                  Ylistproj, Xchasers, Ychasers, xmover_window, ymover_window);
    t += std::string(window_comments[5]) + "\n" +
         c_format("%d %d / %d %d / %d %d / %d %d / %d %d / %d %d /\n", X_gui_Remoxa, Y_gui_Remoxa, grider_window_x,
                  grider_window_y, x_plot, y_plot, x_mainmenu, y_mainmenu, x_Wdraw, y_Wdraw, x_echo, y_echo);
    return t;
}

void load_window_conf(const std::string& folder) { Load_Window_Conf(folder); }

const text_file_step window_conf_text = {render_window_conf, "Saved config_windows.txt", "Error on config_windows.txt",
                                         load_window_conf};

void after_window_stack(const load_outcome&) {
    for (int32_t& id : window_opened) // an id that names no window leaves its slot empty
        if (id != 0 && (id < FIRST_WINDOW_ID || id > LAST_WINDOW_ID)) id = 0;
    write_window_indexes_from_list_of_windows();
}

const show_step rows[] = {
    // part 24: the positions, the origins text file (written only; every load reads it first), the stack
    ROW(part_windows, "user_windows.omx", windows_position, I, index_pos_fenetre_size, int32),
    text_step(part_windows, "config_windows.txt", &window_conf_text, step_when::save_only),
    after(ROW(part_windows, "windows.omx", window_opened, I, 72, int32), after_window_stack),
    // part 26: the user key table, a character code 1..254 or 999 for none
    checked(ROW(part_keyboard, "kbd_map_ascii.omx", mapping_temporaire, I, kbd_ascii_map_size, int32),
            in_range_or(1, 254, 999, 999)),
};
} // namespace

extern const show_row_list ui_show_rows = {rows, sizeof rows / sizeof rows[0]};

int Load_Window_Conf(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "config_windows.txt");
    if (!f) {
        report_printf(false, "!config_windows.txt");
        return 0;
    }
    settings_reader r(f);
    auto comment = [&](int i) {
        if (!r.comment_line()) report_printf(false, i == 0 ? "! config_windows.txt" : "Error reading config_windows.txt");
    };
    comment(0);
    r.scan("%d %d / %d %d / %d %d / %d %d /", &xtrichro_window, &ytrichro_window, &xnum_window, &ynum_window, &videoX,
           &videoY, &xpatch_window, &ypatch_window);
    comment(1);
    r.scan("%d %d / %d %d / %d %d /", &report_SL_X, &report_SL_Y, &xtime_window, &ytime_window, &xseq_window, &yseq_window);
    comment(2);
    r.scan("%d / %d %d / %d %d /", &YFader, &XConfirm, &YConfirm, &xsave_window, &ysave_window);
    comment(3);
    r.scan("%d %d / %d %d / %d %d / %d %d /", &XAlarm, &YAlarm, &XAudio, &YAudio, &window_cfgX, &window_cfgY, &X_banger, &Y_banger);
    comment(4);
    r.scan("%d %d / %d %d / %d %d / %d %d / %d %d /", &Xwizard, &Ywizard, &xMinifaders, &yMinifaders, &Xlistproj,
           &Ylistproj, &Xchasers, &Ychasers, &xmover_window, &ymover_window);
    comment(5);
    r.scan("%d %d / %d %d / %d %d / %d %d / %d %d / %d %d /", &X_gui_Remoxa, &Y_gui_Remoxa, &grider_window_x,
           &grider_window_y, &x_plot, &y_plot, &x_mainmenu, &y_mainmenu, &x_Wdraw, &y_Wdraw, &x_echo, &y_echo);
    fclose(f);
    return 0;
}
