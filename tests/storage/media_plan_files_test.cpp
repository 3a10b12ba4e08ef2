/*
 * Takes the media, plan, remote and window tables through a save and a load of the show folder.
 * The usual path is reset_show for a known start, new values in the globals, Save_Show, a change
 * in memory, then Load_Show and a comparison. Some tests alter a saved file before the load to see
 * how bad contents are replaced and reported. The part selection set by set_all_saves_indexes_at
 * applies to the next save or load, so tests that depend on it set it just before.
 */
#include "storage_fixture.h"
#include "storage/show/show_reset.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"
#include "core/tables/remote.h"
#include "storage/show/show_files.h"
#include "storage/show/show_folder.h"
#include "storage/settings/settings_files.h"
#include "core/tables/ui.h"
#include "windows/shell/window_table.h"

using MediaPlanFiles = ProgramFolder;

TEST_F(MediaPlanFiles, ReportHasOneLinePerFile) {
    int n = 0;
    // The count comes back through n. The expected totals are worked out from this table, so they
    // follow when a step is added.
    const show_step* steps = show_steps(&n);
    int saved = 0, loaded = 0;
    for (int i = 0; i < n; i++) {
        // A step for both directions counts in both totals; one that is load_only or save_only
        // counts in its own alone.
        saved += steps[i].when != step_when::load_only;
        loaded += steps[i].when != step_when::save_only;
    }
    reset_show();
    Save_Show();
    EXPECT_EQ(idf, 1 + saved + 2) << "version file, every file, launchpad and audio cue lines";
    Load_Show();
    EXPECT_EQ(idf, 1 + loaded + 3) << "window origins, every file, colour profile, launchpad, audio cues";
    // Fixed figures for a table of 239 steps: 242 lines less the 4 extra ones leaves 238 loaded,
    // so one step is save_only.
    if (n == 233 + 6) { EXPECT_EQ(idf, 242); }
}

TEST_F(MediaPlanFiles, NamesReadFromTheShowStayInTheirFolders) {
    reset_show();
    snprintf(audio_folder, sizeof audio_folder, "concert");
    snprintf(Name_of_plane_is, sizeof Name_of_plane_is, "salle.jpg");
    Save_Show();
    struct Case {
        const char* file;
        std::string text;
        // A null plan means that the resulting name is left open; it only must not be the path
        // from the file.
        const char* audio, *plan;
    } cases[] = {
        {"audio_conf.txt", "#arguments: audiofolder\n../../user\n", "demo", "salle.jpg"},
        {"audio_conf.txt", "#arguments: audiofolder\nautre\n", "autre", "salle.jpg"},
        {"plot_plan_config.txt", "#arguments: Name_of_the_plan.jpg\n../../etc/passwd\n", "concert", nullptr},
        {"plot_plan_config.txt", "#arguments: Name_of_the_plan.jpg\nplan2.png\n", "concert", "plan2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The good file is kept and put back at the end of the pass, so each row loads a folder
        // with one altered file. That is why the audio folder is "concert" again in the plan rows.
        std::string saved = read_file(show() + "/" + c.file);
        write_file(show() + "/" + c.file, c.text);
        set_all_saves_indexes_at(true);
        Load_Show();
        EXPECT_STREQ(audio_folder, c.audio);
        if (c.plan) EXPECT_STREQ(Name_of_plane_is, c.plan);
        else EXPECT_STRNE(Name_of_plane_is, "../../etc/passwd");
        // The error flag must be up for exactly the two rows with a path: the one that falls back
        // to "demo" and the one with a null plan.
        EXPECT_EQ(there_is_an_error_on_save_load, !c.plan || std::string(c.audio) == "demo");
        write_file(show() + "/" + c.file, saved);
    }
}

TEST_F(MediaPlanFiles, RemotePlanAndWindowTablesComeBack) {
    reset_show();
    Remoxa_nbre_de_sliders[7] = 12;
    Remoxa_preset_orientation[0] = 1;
    nbre_symbols_on_plot[3] = 5;
    for (int slot = 1; slot <= 5; slot++) symbol_type[3][slot] = 20;
    relatif_plot_xy[3][25][3][0] = 77; // past the first 4096 ints: in a file of their own
    Color_plotline = 0.25f;
    window_opened[0] = 908;
    window_opened[1] = 4000; // no such window
    xtime_window = 333;
    player_has_file_coming_from_pos[2] = 5;
    Save_Show();
    reset_show();
    // Differs from the saved 77, so the reset cannot be mistaken for a successful load.
    relatif_plot_xy[3][25][3][0] = 66;
    xtime_window = 0;
    Load_Show();
    EXPECT_EQ(Remoxa_nbre_de_sliders[7], 12);
    EXPECT_EQ(L_tablier_Remoxa, 240); // page 0 in landscape
    EXPECT_EQ(H_tablier_Remoxa, 160);
    EXPECT_EQ(symbol_type[3][5], 20);
    EXPECT_EQ(relatif_plot_xy[3][25][3][0], 77);
    EXPECT_EQ(Color_plotline, 0.25f);
    // Both colours are worked out again from the one number in the file: 0.25 gives a line grey of
    // 0.25 and a fill grey of 0.5.
    EXPECT_EQ(CouleurPlotLine, gfx::Rgba(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(CouleurPlotFill, gfx::Rgba(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(window_opened[0], 908);
    EXPECT_EQ(window_opened[1], 0);
    EXPECT_TRUE(window_row_shown(*window_row(908))) << "the load shows the windows of its stack (its show event)";
    EXPECT_EQ(xtime_window, 333);
    EXPECT_EQ(player_has_file_coming_from_pos[2], 5);
    // the unknown window is the one damage reported
    const int line = report_line_of("Loaded file windows.omx: 1 values out of range reset");
    // Must stop the test when the line is not found, because the result is used as an index just
    // below.
    ASSERT_GE(line, 0) << marked_lines();
    // With the expected mark taken off, any other marked line shows up in the next check.
    b_report_error[line] = false;
    EXPECT_EQ(marked_lines(), "");

    // hostile counts and kinds of the remote and the plan
    std::string counts = read_file(show() + "/remoxa_nbsliders.omx");
    int bad = 500;
    // Overwrites the first int of the file, the slider count of entry 0, with 500.
    memcpy(&counts[0], &bad, 4);
    write_file(show() + "/remoxa_nbsliders.omx", counts);
    std::string kinds = read_file(show() + "/plot_typ.omx");
    // Byte 28 is where the int at index 7 begins, which is symbol_type[0][7].
    memcpy(&kinds[4 * 7], &bad, 4);
    write_file(show() + "/plot_typ.omx", kinds);
    Load_Show();
    EXPECT_EQ(Remoxa_nbre_de_sliders[0], 0);
    EXPECT_EQ(symbol_type[0][7], PLOT_EMPTY_SLOT);
    EXPECT_TRUE(there_is_an_error_on_save_load);
}

TEST_F(MediaPlanFiles, UserColoursAreRebuiltAtEveryLoad) {
    reset_show();
    couleurs_user[0][0] = 1.0f;
    couleurs_user[0][1] = 0.0f;
    couleurs_user[0][2] = 0.0f;
    Save_Show();
    // Changed after the save, so the red of 1.0 below must come from the file.
    couleurs_user[0][0] = 0.0f;
    set_all_saves_indexes_at(false); // part 25 unselected: the profile is read all the same
    Load_Show();
    EXPECT_EQ(CouleurUser1.r, 1.0f);
    EXPECT_EQ(CouleurUser1.a, 1.0f);
    // a file of 25 floats: colours 1 to 8 and the red of colour 9 replaced
    for (auto& c : couleurs_user) c[0] = c[1] = c[2] = 0.5f;
    // 100 bytes are 25 floats of 4 bytes. Eight colours take 24 of them and the last is
    // couleurs_user[8][0]; zero bytes read as 0.0, while the 0.5 values after it stay.
    write_file(show() + "/user_color_profile.omx", std::string(100, '\0'));
    clear_report_string();
    idf = 0;
    Load_User_Profile(show());
    EXPECT_EQ(couleurs_user[8][0], 0.0f);
    EXPECT_EQ(couleurs_user[8][1], 0.5f);
    EXPECT_STREQ(string_save_load_report[0], "Error Loaded user_color_profile.omx");
}
