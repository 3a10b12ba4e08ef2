#pragma once
// State of the phone and tablet remote: link settings and sockets' state, the last datagram and
// touches, the 8 pages of sliders, buttons, text zones and tracking zones, the change-detection
// copies of the continuous feedback, and the page builder.
#include <atomic>

// ---- Link ----
constexpr int REMOTE_IP_SIZE = 24;
constexpr int REMOTE_DEVICE_IP_SIZE = 20;
constexpr int REMOTE_MESSAGE_SIZE = 64;
constexpr int REMOTE_RECEIVE_PORT = 6661;
constexpr int REMOTE_SEND_PORT = 6662;
constexpr int REMOTE_PICTURE_BASE_SIZE = 128;
constexpr int REMOTE_NO_POSITION = -999; // a touch point without a known position
constexpr int REMOTE_TOUCH_POINTS = 12;

extern int enable_Remoxa;
extern char IP_Stylopad[REMOTE_IP_SIZE];
extern char specified_SP_ip[REMOTE_DEVICE_IP_SIZE];
extern int serveurport_Remoxa;      // 6661
extern int clientport_Remoxa;       // 6662
extern int nbre_d_envois_de_l_info; // at least 1
extern char Remoxa_picture_base[REMOTE_PICTURE_BASE_SIZE];

extern std::atomic<int> Remoxa_serveur_is_initialized;       // the receive socket is open
extern std::atomic<bool> client_remoxa_is_closed;            // starts 1
extern std::atomic<bool> index_re_init_clientserveur_remoxa; // served by the engine tick
extern std::atomic<int> nbrbytessendedRemoxa; // the last send's result, kept and never acted on

extern char Stylopad_message[REMOTE_MESSAGE_SIZE + 1];
extern int bytesreceivedRemoxa;
extern char SP_BUFFER[REMOTE_MESSAGE_SIZE + 1]; // room for a whole 64-byte message and its zero
extern char SP_IP[REMOTE_MESSAGE_SIZE + 1];
extern float sp_accelerometer[3];
extern int nbre_remoxa_points_detectes, before_nbre_remoxa_points_detectes;

extern int SP_touch_point_begin[2][REMOTE_TOUCH_POINTS];
extern int SP_touch_point_move[2][REMOTE_TOUCH_POINTS];
extern int SP_touch_point_stationnary[2][REMOTE_TOUCH_POINTS];
extern int SP_touch_point_end[2][REMOTE_TOUCH_POINTS];
extern int SP_max_points; // 5

// ---- Pages: 8 pages of 48 slider, 48 button, 24 text zone and 8 tracking zone slots ----
constexpr int NB_REMOTE_PAGES = 8;
constexpr int REMOTE_SLIDER_SLOTS = 48;
constexpr int REMOTE_BUTTON_SLOTS = 48;
constexpr int REMOTE_STRING_SLOTS = 24;
constexpr int REMOTE_ZONE_SLOTS = 8;
constexpr int max_sliders_remoxa = 47;
constexpr int max_buttons_remoxa = 47;
constexpr int max_string_remoxa = 23;
constexpr int max_trackzone_remoxa = 7;
constexpr int RemoxaSlidersizeX = 16, RemoxaSlidersizeY = 128;
constexpr int largueur_bouton = 32;
constexpr int largeur_trackzone = 128;
constexpr int largeur_string = 176, hauteur_string = 24;

extern int surface_type; // 0 small device, 1 large device
extern int RemoxaPageis; // 0..7
extern int L_tablier_Remoxa, H_tablier_Remoxa;
extern int largeurRemoxa, hauteurRemoxa;

// Window 925 around a surface of the given height (builder units are screen pixels there):
// the offsets from the window's origin of the surface and of the four element editors, and the
// window's size. Paint, clicks and the frame's hit box all read it, so they never part.
struct RemoteBuilderLayout {
    int width, height;
    int surface_x, surface_y;
    int editors_y;
    int sliders_x, buttons_x, strings_x, zones_x;
};
constexpr RemoteBuilderLayout remote_builder_layout(int surface_height) {
    return {650, surface_height + 320, 20, 100, surface_height + 130, 20, 150, 280, 410};
}
// The only writer of the surface size: the builder window's size follows it.
void set_remote_surface(int width, int height);

extern int Remoxa_preset_orientation[NB_REMOTE_PAGES];
extern int Remoxa_nbre_de_sliders[NB_REMOTE_PAGES];
extern int Remoxa_nbre_de_boutons[NB_REMOTE_PAGES];
extern int Remoxa_nbre_de_strings[NB_REMOTE_PAGES];
extern int Remoxa_nbre_de_tracking_zone[NB_REMOTE_PAGES];

extern int Remoxa_pos_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS][2];
extern bool Remoxa_orientation_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern int Remoxa_affectation_slider_type_is[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern int Remoxa_affectation_slider_value_is[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
// Slider kinds (Remoxa_affectation_slider_type_is); 0 does nothing.
enum SliderKind {
    SLIDER_FADER_LEVEL = 1,
    SLIDER_FADER_SPEED,
    SLIDER_SEQUENCE,
    SLIDER_GRAND_MASTER,
    SLIDER_LEVEL_WHEEL,
    SLIDER_MOVER,
    SLIDER_DRAW_PRESSURE,
    SLIDER_DRAW_DECAY,
    SLIDER_DRAW_GHOST,
    SLIDER_ACTIVE_PRESSURE,
    SLIDER_ACTIVE_DECAY,
    SLIDER_ACTIVE_GHOST,
};
extern int ratio_Remoxa_slider[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern bool slider_is_touched[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern bool before_slider_is_touched[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern int slider_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];
extern int level_from_touch[NB_REMOTE_PAGES][REMOTE_SLIDER_SLOTS];

extern int Remoxa_pos_bouton[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS][2];
extern int ratio_Remoxa_button[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern int Remoxa_affectation_bouton_type_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern int Remoxa_affectation_bouton_action_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern int Remoxa_affectation_bouton_value_is[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern bool button_is_touched[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern bool previous_button_is_touched[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern int button_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_BUTTON_SLOTS];
extern bool check_button_state[REMOTE_BUTTON_SLOTS];        // the state of each slot's subject
extern bool before_check_button_state[REMOTE_BUTTON_SLOTS]; // the state last shown on the device
// A sequence or keyboard button may act: set by each button refresh to !check_button_state,
// cleared by the tap that acts, so such a button acts at most once a refresh period.
extern bool remote_button_armed[REMOTE_BUTTON_SLOTS];

extern int Remoxa_pos_string[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS][2];
extern int ratio_Remoxa_string[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS];
extern int Remoxa_affectation_string_type_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS];
extern int Remoxa_affectation_string_action_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS];
extern int Remoxa_affectation_string_value_is[NB_REMOTE_PAGES][REMOTE_STRING_SLOTS];

extern int Remoxa_pos_trackzone[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2];
extern int ratio_Remoxa_trackzone[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS];
extern int Remoxa_trackzone_type_is[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS];
extern int Remoxa_trackzone_affectation_is[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS];
extern int pos_Remoxa_tracker[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2];
extern int previous_pos_Remoxa_tracker[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS][2];
extern bool zone_is_touched[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS];
extern int zone_is_controlled_by_point[NB_REMOTE_PAGES][REMOTE_ZONE_SLOTS];

static_assert(sizeof(Remoxa_nbre_de_sliders) == 32);
static_assert(sizeof(Remoxa_pos_slider) == 3072);
static_assert(sizeof(Remoxa_orientation_slider) == 384);
static_assert(sizeof(Remoxa_affectation_slider_type_is) == 1536);
static_assert(sizeof(Remoxa_affectation_slider_value_is) == 1536);
static_assert(sizeof(ratio_Remoxa_slider) == 1536);
static_assert(sizeof(Remoxa_preset_orientation) == 32);
static_assert(sizeof(Remoxa_nbre_de_boutons) == 32);
static_assert(sizeof(Remoxa_pos_bouton) == 3072);
static_assert(sizeof(ratio_Remoxa_button) == 1536);
static_assert(sizeof(Remoxa_affectation_bouton_type_is) == 1536);
static_assert(sizeof(Remoxa_affectation_bouton_action_is) == 1536);
static_assert(sizeof(Remoxa_affectation_bouton_value_is) == 1536);
static_assert(sizeof(Remoxa_nbre_de_strings) == 32);
static_assert(sizeof(Remoxa_pos_string) == 1536);
static_assert(sizeof(ratio_Remoxa_string) == 768);
static_assert(sizeof(Remoxa_affectation_string_type_is) == 768);
static_assert(sizeof(Remoxa_affectation_string_action_is) == 768);
static_assert(sizeof(Remoxa_affectation_string_value_is) == 768);
static_assert(sizeof(Remoxa_nbre_de_tracking_zone) == 32);
static_assert(sizeof(Remoxa_pos_trackzone) == 512);
static_assert(sizeof(ratio_Remoxa_trackzone) == 256);
static_assert(sizeof(Remoxa_trackzone_type_is) == 256);
static_assert(sizeof(Remoxa_trackzone_affectation_is) == 256);
static_assert(sizeof(pos_Remoxa_tracker) == 512);

// ---- Actions and feedback ----
extern int Remoxa_slider_doing_X1_is, Remoxa_slider_doing_X2_is;
extern int before_ticks_dixieme_for_Remoxa_and_draw; // ticks_dixieme_for_Remoxa_and_draw is in core

constexpr int REMOTE_FONT_NAMES = 12;
constexpr int REMOTE_FONT_NAME_SIZE = 25;
extern char iphone_fonts[REMOTE_FONT_NAMES][REMOTE_FONT_NAME_SIZE];

extern std::atomic<bool> finished_to_send_orders_to_Remoxa; // starts 0; only a full send sets it
extern bool index_refresh_valeurs_continous;
extern bool do_send_Remoxa_init_page;
extern bool refresh_Remoxapage_please;
extern int mem_after_one;

// Change-detection copies of the continuous feedback (draw copies previous_draw_mode,
// _damper_decay_factor and _ghost_to_do are in core/tables/motion.h; the cue-list change flags
// someone_changed_in_sequences and _in_time_sequences in core/tables/channels.h).
constexpr int REMOTE_NB_FADERS = 48;
// The fader level and lock last shown: copies of the remote's own, since the fader damper and
// the lock pass write Fader_before and OldFaderLockProc in every tick (a copy they rewrite
// would hide the last step of a damped fade).
extern int remote_shown_fader_level[REMOTE_NB_FADERS];
extern bool remote_shown_fader_lock[REMOTE_NB_FADERS];
extern int before_dock_used_by_fader_is[REMOTE_NB_FADERS];
extern bool before_is_dock_for_lfo_selected[REMOTE_NB_FADERS];
extern int before_lfo_speed[REMOTE_NB_FADERS];
extern int before_niveauX1, before_niveauX2, before_crossfade_speed;
extern int previous_niveauGMaster;
extern int previous_absolute_level_wheel;
extern int before_mover_params[16][2];
extern float previous_draw_level_to_do[6];
extern int previous_draw_preset_selected; // starts -1
extern bool previous_draw_brush_type[6];
extern int oldRemoxaPageis; // starts -1
extern int previous_numeric_postext, previous_last_ch_selected, previous_last_dim_selected;
extern char previous_string_Last_Order[256];
extern char previous_string_confirmation[256];

// ---- Page builder ----
extern int grid_Remoxa_modulo; // 1..50, 5
extern bool index_remoxa_copyPage;
extern int RemoxaPageToCopyIn;
extern int editing_GUI_type_Remoxa; // 0 none, 1 sliders, 2 buttons, 3 text zones, 4 tracking zones
extern int Remoxa_select_editing_slider, Remoxa_select_editing_button;
extern int Remoxa_select_editing_string, Remoxa_select_tracking_zone;
extern bool index_ask_clear_Remoxapage;      // confirmation request
extern int index_ask_remoxa_copyPage;        // confirmation request, set when 1
extern bool index_ask_reinit_SP_client;      // confirmation request to reopen the sockets
extern bool index_ask_clear_img_remoxa;      // confirmation request to fetch the page images again
extern bool index_ask_Remoxa_selectiv_clear; // confirmation request: clear one element type of the page

// ---- Reset of the show parts held here ----
int clear_Remoxa_sliders(int page); // one kind of element of a page emptied
int clear_Remoxa_buttons(int page);
int clear_Remoxa_strings(int page);
int clear_Remoxa_trackingzone(int page);
void reset_remote_interface_tables(); // with the indexes part: page 0, small device, 240 x 160, snap 5
