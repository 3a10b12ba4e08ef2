// Rows of the show file table for the window frame: the window positions and the window stack,
// with config_windows.txt, the origins of the windows (read by every load).
#include "storage/show/show_rows.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "core/show_events.h"

using namespace show_rows;

namespace {
// Captions of the six value lines in config_windows.txt, in file order. The loader skips each one
// as a comment line and never reads its words, so the values are matched to windows purely by
// position. A window added here needs its numbers in the same place in render_window_conf,
// Load_Window_Conf and window_origins.
const char* const window_comments[6] = {
    "#arguments: X Y position of windows: Colors / Numeric / Video / Patch /",
    "#arguments:  Save Load Report / Time / Sequenciel /",
    "#arguments:   FadersSpace(Y only) / Config window / Confirm Box / MiniSeq / Save Window",
    "#arguments: X Y position of windows: Help Window / Alarm window / Config window / Banger",
    "#arguments: X Y position of windows: Wizard window/ Minifaders / List / Chasers",
    "#arguments: X Y position of windows: RemoxaBuilder / Grider / Plot / Main Menu / Draw / Echo /",
};

// Builds the whole file in memory from the live origins. capture_show calls it while it gathers
// the plan, so a background save writes the positions of that moment even if a window moves before
// the disk write. Each caption is followed by one value line, the alternation the loader relies
// on.
std::string render_window_conf() {
    std::string t;
    t += std::string(window_comments[0]) + "\n" +
         c_format("%d %d / %d  %d / %d %d / %d %d /\n", xtrichro_window, ytrichro_window, xnum_window,
                  ynum_window, videoX, videoY, xpatch_window, ypatch_window);
    t += std::string(window_comments[1]) + "\n" +
         c_format("%d %d / %d %d / %d %d /\n", report_SL_X, report_SL_Y, xtime_window, ytime_window,
                  xseq_window, yseq_window);
    // Five numbers rather than an even count: YFader has no X beside it.
    t += std::string(window_comments[2]) + "\n" +
         c_format("%d / %d %d / %d %d /\n", YFader, XConfirm, YConfirm, xsave_window, ysave_window);
    t += std::string(window_comments[3]) + "\n" +
         c_format("%d %d / %d %d / %d %d / %d %d /\n", XAlarm, YAlarm, XAudio, YAudio, window_cfgX,
                  window_cfgY, X_banger, Y_banger);
    t += std::string(window_comments[4]) + "\n" +
         c_format("%d %d / %d  %d / %d %d / %d %d / %d %d /\n", Xwizard, Ywizard, xMinifaders, yMinifaders,
                  Xlistproj, Ylistproj, Xchasers, Ychasers, xmover_window, ymover_window);
    t += std::string(window_comments[5]) + "\n" +
         c_format("%d %d / %d %d / %d %d / %d %d / %d %d / %d %d /\n", X_gui_Remoxa, Y_gui_Remoxa,
                  grider_window_x, grider_window_y, x_plot, y_plot, x_mainmenu, y_mainmenu, x_Wdraw, y_Wdraw,
                  x_echo, y_echo);
    return t;
}

// Adapter for the void pointer in text_file_step; the int result is dropped, and it is 0 on every
// path anyway.
void load_window_conf(const std::string& folder) { Load_Window_Conf(folder); }

const text_file_step window_conf_text = {render_window_conf, "Saved config_windows.txt",
                                         "Error on config_windows.txt", load_window_conf};

void after_window_stack(const load_outcome&) { show_event(ShowEvent::after_load, part_windows); }

// Row order within a part is the order of saving and loading, so a moved row changes when its
// follow-up runs. In the key table a stored 0 or 300 becomes 999, while 65 and 999 stay as they
// are.
const show_step rows[] = {
    // part 24: the positions, the origins text file (written only; every load reads it first), the stack
    ROW(part_windows, "user_windows.omx", windows_position, I, index_pos_fenetre_size, int32),
    text_step(part_windows, "config_windows.txt", &window_conf_text, step_when::save_only),
    // an id that names no window leaves its slot empty
    after(checked(ROW(part_windows, "windows.omx", window_opened, I, 72, int32),
                  in_range_or(FIRST_WINDOW_ID, LAST_WINDOW_ID, 0, 0)),
          after_window_stack),
    // part 26: the user key table, a character code 1..254 or 999 for none
    checked(ROW(part_keyboard, "kbd_map_ascii.omx", mapping_temporaire, I, kbd_ascii_map_size, int32),
            in_range_or(1, 254, 999, 999)),
};
} // namespace

// A const at namespace scope is private to its source file by default; extern lets show_steps link
// to this list.
extern const show_row_list ui_show_rows = {rows, sizeof rows / sizeof rows[0]};

namespace {
// The origins of config_windows.txt in file order, each with its axis.
struct window_origin {
    int* value;
    bool horizontal;
};
// 49 entries, the sum of the value lines: 8 + 6 + 5 + 8 + 10 + 12. An origin that is scanned but
// not listed here would skip the range check.
const window_origin window_origins[] = {
    {&xtrichro_window, true},  {&ytrichro_window, false}, {&xnum_window, true},   {&ynum_window, false},
    {&videoX, true},           {&videoY, false},          {&xpatch_window, true}, {&ypatch_window, false},
    {&report_SL_X, true},      {&report_SL_Y, false},     {&xtime_window, true},  {&ytime_window, false},
    {&xseq_window, true},      {&yseq_window, false},     {&YFader, false},       {&XConfirm, true},
    {&YConfirm, false},        {&xsave_window, true},     {&ysave_window, false}, {&XAlarm, true},
    {&YAlarm, false},          {&XAudio, true},           {&YAudio, false},       {&window_cfgX, true},
    {&window_cfgY, false},     {&X_banger, true},         {&Y_banger, false},     {&Xwizard, true},
    {&Ywizard, false},         {&xMinifaders, true},      {&yMinifaders, false},  {&Xlistproj, true},
    {&Ylistproj, false},       {&Xchasers, true},         {&Ychasers, false},     {&xmover_window, true},
    {&ymover_window, false},   {&X_gui_Remoxa, true},     {&Y_gui_Remoxa, false}, {&grider_window_x, true},
    {&grider_window_y, false}, {&x_plot, true},           {&y_plot, false},       {&x_mainmenu, true},
    {&y_mainmenu, false},      {&x_Wdraw, true},          {&y_Wdraw, false},      {&x_echo, true},
    {&y_echo, false},
};
constexpr int nb_window_origins = sizeof window_origins / sizeof window_origins[0];

// A window may be dragged partly off the screen, its handle still under the pointer; an origin
// farther out than that could not be reached again and overflows the painters' sums.
constexpr int WINDOW_OFF_SCREEN_MARGIN = 512;

// Passes one origin to the tally with the range for its axis and the value to fall back on. On a
// screen 1920 wide, an X may lie from -512 to 2432.
void hold_window_origin(int& v, bool horizontal, int reset, settings_tally& tally) {
    const int side = horizontal ? largeur_ecran : hauteur_ecran;
    tally.hold(v, -WINDOW_OFF_SCREEN_MARGIN, side + WINDOW_OFF_SCREEN_MARGIN, reset);
}
} // namespace

// Reads the numbers straight into the live origins, then checks them all in one pass. A file that
// cannot be opened leaves every origin as it was. The result is 0 either way, so a caller learns
// of trouble only from the report.
int Load_Window_Conf(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "config_windows.txt");
    if (!f) {
        report_printf(false, "!config_windows.txt");
        return 0;
    }
    // Copied before the first scan, because the scans overwrite the live values and a refused
    // origin needs its earlier one to return to. Entry i here belongs to entry i of
    // window_origins.
    int before[nb_window_origins];
    for (int i = 0; i < nb_window_origins; i++) before[i] = *window_origins[i].value;
    settings_reader r(f);
    settings_tally tally("config_windows.txt");
    // A caption that cannot be read is reported but does not stop the load; the scan after it is
    // still tried. The index only selects the message.
    auto comment = [&](int i) {
        if (!r.comment_line())
            report_printf(false, i == 0 ? "! config_windows.txt" : "Error reading config_windows.txt");
    };
    comment(0);
    // The expected count must equal the number of %d in the format, here four pairs, and has to
    // change with it.
    tally.expect(r.scan("%d %d / %d %d / %d %d / %d %d /", &xtrichro_window, &ytrichro_window, &xnum_window,
                        &ynum_window, &videoX, &videoY, &xpatch_window, &ypatch_window),
                 8);
    comment(1);
    tally.expect(r.scan("%d %d / %d %d / %d %d /", &report_SL_X, &report_SL_Y, &xtime_window, &ytime_window,
                        &xseq_window, &yseq_window),
                 6);
    comment(2);
    tally.expect(r.scan("%d / %d %d / %d %d /", &YFader, &XConfirm, &YConfirm, &xsave_window, &ysave_window),
                 5);
    comment(3);
    tally.expect(r.scan("%d %d / %d %d / %d %d / %d %d /", &XAlarm, &YAlarm, &XAudio, &YAudio, &window_cfgX,
                        &window_cfgY, &X_banger, &Y_banger),
                 8);
    comment(4);
    tally.expect(r.scan("%d %d / %d %d / %d %d / %d %d / %d %d /", &Xwizard, &Ywizard, &xMinifaders,
                        &yMinifaders, &Xlistproj, &Ylistproj, &Xchasers, &Ychasers, &xmover_window,
                        &ymover_window),
                 10);
    comment(5);
    tally.expect(r.scan("%d %d / %d %d / %d %d / %d %d / %d %d / %d %d /", &X_gui_Remoxa, &Y_gui_Remoxa,
                        &grider_window_x, &grider_window_y, &x_plot, &y_plot, &x_mainmenu, &y_mainmenu,
                        &x_Wdraw, &y_Wdraw, &x_echo, &y_echo),
                 12);
    fclose(f);
    // Runs after all six lines, whether or not they were complete. An origin that no scan reached
    // still equals its entry in before, so falling back changes nothing for it.
    for (int i = 0; i < nb_window_origins; i++)
        hold_window_origin(*window_origins[i].value, window_origins[i].horizontal, before[i], tally);
    // Comes last because the one tally gathers both the short lines and the origins held to their
    // range.
    tally.report();
    return 0;
}
