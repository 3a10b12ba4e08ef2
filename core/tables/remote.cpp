/*
 * Defines the global state of a paged remote surface: connection settings and message buffers,
 * touch points, and per-page placement, size and assignment of sliders, buttons, strings and
 * tracking zones. Page tables are indexed by page, then slot, and each page has its own count per
 * kind of control. The clear functions reset one kind of control on one page, while
 * set_remote_surface keeps the derived builder size in step with the surface height. A static
 * initializer at the end of the code runs the clears on every page and fills the touch tables,
 * since zero initialization alone does not give the starting values they need.
 */
#include "core/tables/remote.h"

int enable_Remoxa = 0;
char IP_Stylopad[REMOTE_IP_SIZE] = "";
// Shipped settings stay on this machine; the operator types the device address in the network box.
char specified_SP_ip[REMOTE_DEVICE_IP_SIZE] = "127.0.0.1";
int serveurport_Remoxa = REMOTE_RECEIVE_PORT;
int clientport_Remoxa = REMOTE_SEND_PORT;
int nbre_d_envois_de_l_info = 1;
char Remoxa_picture_base[REMOTE_PICTURE_BASE_SIZE] = "http://127.0.0.1/remoxa";

// These flags are atomic, so threads can read and write each one without a lock. Each stands
// alone: two of them read one after the other are not a consistent snapshot. The starting values
// describe a stopped link, with no server initialized and the client closed.
std::atomic<int> Remoxa_serveur_is_initialized{0};
std::atomic<bool> client_remoxa_is_closed{true};
std::atomic<bool> index_re_init_clientserveur_remoxa{false};
std::atomic<int> nbrbytessendedRemoxa{0};

// The message buffers have one byte more than REMOTE_MESSAGE_SIZE, so a message of the full size
// still leaves room for a terminating zero.
char Stylopad_message[REMOTE_MESSAGE_SIZE + 1] = "";
int bytesreceivedRemoxa = -1;
char SP_BUFFER[REMOTE_MESSAGE_SIZE + 1] = "";
char SP_IP[REMOTE_MESSAGE_SIZE + 1] = "";
float sp_accelerometer[3] = {};
int nbre_remoxa_points_detectes = 0, before_nbre_remoxa_points_detectes = 0;

// Indexed by axis first and touch point second, the reverse of the position tables further down,
// which end in the axis. They begin as zeros, and the static initializer then overwrites them with
// REMOTE_NO_POSITION, so that an absent point is not taken for one at 0,0.
int SP_touch_point_begin[2][REMOTE_TOUCH_POINTS];
int SP_touch_point_move[2][REMOTE_TOUCH_POINTS];
int SP_touch_point_stationnary[2][REMOTE_TOUCH_POINTS];
int SP_touch_point_end[2][REMOTE_TOUCH_POINTS];
int SP_max_points = 5;

int surface_type = 0;
int RemoxaPageis = 0;
int L_tablier_Remoxa = 240, H_tablier_Remoxa = 160;
// Derived from the starting height, so the 160 here must match the one given to H_tablier_Remoxa
// just above. Later changes go through set_remote_surface.
int largeurRemoxa = remote_builder_layout(160).width, hauteurRemoxa = remote_builder_layout(160).height;

// Sole place here where the surface size changes after start. The builder size depends on the
// height alone, and the width is just stored. Writing H_tablier_Remoxa directly would leave
// largeurRemoxa and hauteurRemoxa at the layout of the old height. No range check is made on
// either argument.
void set_remote_surface(int width, int height) {
    L_tablier_Remoxa = width;
    H_tablier_Remoxa = height;
    const RemoteBuilderLayout l = remote_builder_layout(height);
    largeurRemoxa = l.width;
    hauteurRemoxa = l.height;
}

int Remoxa_preset_orientation[NB_REMOTE_PAGES] = {};
int Remoxa_nbre_de_sliders[NB_REMOTE_PAGES] = {};
int Remoxa_nbre_de_boutons[NB_REMOTE_PAGES] = {};
int Remoxa_nbre_de_strings[NB_REMOTE_PAGES] = {};
int Remoxa_nbre_de_tracking_zone[NB_REMOTE_PAGES] = {};

int Remoxa_pos_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS][2] = {};
bool Remoxa_orientation_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
int Remoxa_affectation_slider_type_is[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
int Remoxa_affectation_slider_value_is[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
int ratio_Remoxa_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
bool slider_is_touched[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
bool before_slider_is_touched[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
int slider_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};
int level_from_touch[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS] = {};

int Remoxa_pos_bouton[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS][2] = {};
int ratio_Remoxa_button[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
int Remoxa_affectation_bouton_type_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
int Remoxa_affectation_bouton_action_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
int Remoxa_affectation_bouton_value_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
bool button_is_touched[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
bool previous_button_is_touched[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
int button_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS] = {};
// Unlike button_is_touched, these three tables have no page index: button slot 3 shares one entry
// across all pages.
bool check_button_state[REMOTE_BUTTON_SLOTS] = {};
bool before_check_button_state[REMOTE_BUTTON_SLOTS] = {};
bool remote_button_armed[REMOTE_BUTTON_SLOTS] = {};

int Remoxa_pos_string[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS][2] = {};
int ratio_Remoxa_string[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS] = {};
int Remoxa_affectation_string_type_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS] = {};
int Remoxa_affectation_string_action_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS] = {};
int Remoxa_affectation_string_value_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS] = {};

int Remoxa_pos_trackzone[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2] = {};
int ratio_Remoxa_trackzone[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS] = {};
int Remoxa_trackzone_type_is[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS] = {};
int Remoxa_trackzone_affectation_is[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS] = {};
int pos_Remoxa_tracker[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2] = {};
int previous_pos_Remoxa_tracker[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2] = {};
bool zone_is_touched[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS] = {};
int zone_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS] = {};

int Remoxa_slider_doing_X1_is = 0, Remoxa_slider_doing_X2_is = 0;
int before_ticks_dixieme_for_Remoxa_and_draw = 0;

char iphone_fonts[REMOTE_FONT_NAMES][REMOTE_FONT_NAME_SIZE] = {};

std::atomic<bool> finished_to_send_orders_to_Remoxa{false};
bool index_refresh_valeurs_continous = false;
bool do_send_Remoxa_init_page = false;
bool refresh_Remoxapage_please = false;
int mem_after_one = 0;

int remote_shown_fader_level[REMOTE_NB_FADERS] = {};
bool remote_shown_fader_lock[REMOTE_NB_FADERS] = {};
int before_dock_used_by_fader_is[REMOTE_NB_FADERS] = {};
bool before_is_dock_for_lfo_selected[REMOTE_NB_FADERS] = {};
int before_lfo_speed[REMOTE_NB_FADERS] = {};
int before_niveauX1 = 0, before_niveauX2 = 0, before_crossfade_speed = 0;
int previous_niveauGMaster = 0;
int previous_absolute_level_wheel = 0;
// Starts outside the valid page range while RemoxaPageis starts at 0, so a first comparison of the
// two finds a difference.
int before_mover_params[16][2] = {};
float previous_draw_level_to_do[6] = {};
int previous_draw_preset_selected = -1;
bool previous_draw_brush_type[6] = {};
int oldRemoxaPageis = -1;
int previous_numeric_postext = 0, previous_last_ch_selected = 0, previous_last_dim_selected = 0;
char previous_string_Last_Order[256] = "";
char previous_string_confirmation[256] = "";

int grid_Remoxa_modulo = 5;
bool index_remoxa_copyPage = false;
int RemoxaPageToCopyIn = 0;
int editing_GUI_type_Remoxa = 0;
int Remoxa_select_editing_slider = 0, Remoxa_select_editing_button = 0;
int Remoxa_select_editing_string = 0, Remoxa_select_tracking_zone = 0;
bool index_ask_clear_Remoxapage = false;
int index_ask_remoxa_copyPage = 0;
bool index_ask_reinit_SP_client = false;
bool index_ask_clear_img_remoxa = false;
bool index_ask_Remoxa_selectiv_clear = false;

// Ratio given to cleared sliders, buttons and strings. Tracking zones do not use it; their clear
// sets the ratio to 0.
constexpr int REMOTE_DEFAULT_SIZE_FACTOR = 2;

// Resets the count and then every slot, not just those below the old count, so a control added
// later starts from defaults instead of an earlier control's values. The touch state of the page
// goes too. An out-of-range page changes nothing, and since the result is 0 either way, the caller
// cannot tell the two cases apart.
int clear_Remoxa_sliders(int page) {
    if (page < 0 || page >= NB_REMOTE_PAGES) return 0;
    Remoxa_nbre_de_sliders[page] = 0;
    for (int s = 0; s < REMOTE_SLIDER_SLOTS; s++) {
        Remoxa_pos_slider[page][s][0] = Remoxa_pos_slider[page][s][1] = 0;
        Remoxa_orientation_slider[page][s] = false;
        Remoxa_affectation_slider_type_is[page][s] = 0;
        Remoxa_affectation_slider_value_is[page][s] = 0;
        ratio_Remoxa_slider[page][s] = REMOTE_DEFAULT_SIZE_FACTOR;
        slider_is_touched[page][s] = false;
        before_slider_is_touched[page][s] = false;
        slider_is_controlled_by_point[page][s] = 0;
        level_from_touch[page][s] = 0;
    }
    // The editing selection is one value for all pages, so clearing page 2 also moves it back to
    // slot 0 when another page is being edited.
    Remoxa_select_editing_slider = 0;
    return 0;
}

// Same page guard and full slot sweep as clear_Remoxa_sliders, applied to the layout and
// assignment of the buttons.
int clear_Remoxa_buttons(int page) {
    if (page < 0 || page >= NB_REMOTE_PAGES) return 0;
    Remoxa_nbre_de_boutons[page] = 0;
    for (int b = 0; b < REMOTE_BUTTON_SLOTS; b++) {
        Remoxa_pos_bouton[page][b][0] = Remoxa_pos_bouton[page][b][1] = 0;
        Remoxa_affectation_bouton_type_is[page][b] = 0;
        Remoxa_affectation_bouton_action_is[page][b] = 0;
        Remoxa_affectation_bouton_value_is[page][b] = 0;
        ratio_Remoxa_button[page][b] = REMOTE_DEFAULT_SIZE_FACTOR;
    }
    Remoxa_select_editing_button = 0;
    return 0;
}

int clear_Remoxa_strings(int page) {
    if (page < 0 || page >= NB_REMOTE_PAGES) return 0;
    Remoxa_nbre_de_strings[page] = 0;
    for (int t = 0; t < REMOTE_STRING_SLOTS; t++) {
        Remoxa_pos_string[page][t][0] = Remoxa_pos_string[page][t][1] = 0;
        Remoxa_affectation_string_type_is[page][t] = 0;
        Remoxa_affectation_string_action_is[page][t] = 0;
        ratio_Remoxa_string[page][t] = REMOTE_DEFAULT_SIZE_FACTOR;
    }
    Remoxa_select_editing_string = 0;
    return 0;
}

int clear_Remoxa_trackingzone(int page) {
    if (page < 0 || page >= NB_REMOTE_PAGES) return 0;
    Remoxa_nbre_de_tracking_zone[page] = 0;
    for (int z = 0; z < REMOTE_ZONE_SLOTS; z++) {
        Remoxa_pos_trackzone[page][z][0] = Remoxa_pos_trackzone[page][z][1] = 0;
        Remoxa_trackzone_type_is[page][z] = 0;
        Remoxa_trackzone_affectation_is[page][z] = 0;
        // A cleared zone has ratio 0, so a real ratio has to be set when the zone is put to use.
        ratio_Remoxa_trackzone[page][z] = 0;
    }
    Remoxa_select_tracking_zone = 0;
    return 0;
}

// Puts the page number, surface type, surface size and grid step back to their starting values.
// The controls on the pages are untouched; emptying those takes the four clear functions, page by
// page. The size goes through set_remote_surface so that the builder size follows it.
void reset_remote_interface_tables() {
    RemoxaPageis = 0;
    surface_type = 0;
    set_remote_surface(240, 160);
    grid_Remoxa_modulo = 5;
}

namespace {
// The lambda runs once during static initialization, and its result exists only to trigger that
// run, hence maybe_unused. It must stay below the tables it fills: dynamic initialization follows
// definition order within a source file, so a table given a run-time initializer further down
// would overwrite what is set here.
[[maybe_unused]] const bool remote_tables_started = [] {
    for (int page = 0; page < NB_REMOTE_PAGES; page++) {
        clear_Remoxa_sliders(page);
        clear_Remoxa_buttons(page);
        clear_Remoxa_strings(page);
        clear_Remoxa_trackingzone(page);
    }
    // Each table decays to a pointer to its first row, so table[axis] is still an array of
    // REMOTE_TOUCH_POINTS ints and the inner loop knows its length. The axis bound of 2 is lost in
    // the decay and has to be written out.
    for (auto* table :
         {SP_touch_point_begin, SP_touch_point_move, SP_touch_point_stationnary, SP_touch_point_end})
        for (int axis = 0; axis < 2; axis++)
            for (int& v : table[axis]) v = REMOTE_NO_POSITION;
    // Buttons start armed, which the empty initializer of the table would leave false.
    for (bool& armed : remote_button_armed) armed = true;
    return true;
}();
} // namespace
