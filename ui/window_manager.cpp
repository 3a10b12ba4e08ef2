// Hit test, mouse callback, click dispatch and window dragging.
#include "ui/window_manager.h"

#include <cmath>

#include "channels/channel_views.h"
#include "channels/tables.h"
#include "channels/windows.h"
#include "control/midi_clock.h"
#include "dmx/tables.h"
#include "effects/tables.h"
#include "effects/windows.h"
#include "faders/tables.h"
#include "faders/windows.h"
#include "media/audio.h"
#include "media/tables.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/tables.h"
#include "motion/wave.h"
#include "plan/plan.h"
#include "plan/tables.h"
#include "platform/window/window.h"
#include "remote/tables.h"
#include "storage/report.h"
#include "storage/tables.h"
#include "ui/frame.h"
#include "ui/typed_entry.h"
#include "ui/widgets.h"
#include "ui/window_stack.h"

// Turns mouse events into window focus, clicks, drags and layout changes. my_callback records each
// press and picks window_focus_id by walking the stack from the front;
// check_graphics_mouse_handling then runs the logic of that one window and its close and move
// handle, and the release of the left button ends the drags. The hit rectangles, handle points and
// moves share the windows' origin variables, so a window whose geometry changes needs its case
// checked in each switch. The snapshot and recall functions work on the shown flags and the focus,
// while the order of the windows stays in the stack.
bool recall_windows_onoff[NB_RECALL_WINDOW_SLOTS] = {};
int recall_windows_focus_id = 0;

namespace {

// Both ends count as inside, so a span from lo to lo + 350 covers 351 pixels.
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Hit rectangles relative to each window's origin (bounds inclusive unless noted).
bool window_hit(int id, int mx, int my) {
  // The origins are the variables move_window writes, so the hit area follows a drag at once. An
  // id without a case is never hit, and clicks pass through it to the windows below.
  switch (id) {
  case 900: return in(mx, report_SL_X, report_SL_X + 350) && in(my, report_SL_Y, report_SL_Y + 160);
  case 901: return in(mx, x_Wdraw, x_Wdraw + draw_window_x_size) && in(my, y_Wdraw, y_Wdraw + draw_window_y_size);
  case 902:
    // The origin lies inside this window, not at its corner: with xtrichro_window = 600 the box
    // runs from 442 to 757, and further right by gel_size_window while the gel list is shown.
    return in(mx, xtrichro_window - 158, xtrichro_window + 157 + (show_gel_list ? gel_size_window : 0)) &&
           in(my, ytrichro_window - 206, ytrichro_window + 344);
  case 903: return in(mx, xnum_window, xnum_window + 480) && in(my, ynum_window, ynum_window + 300);
  case 904: return in(mx, videoX, videoX + 320 + 35) && in(my, videoY, videoY + 240 + 460); // frame 320 x 240
  case 905: return in(mx, artpoll_replyX, artpoll_replyX + 500) && in(my, artpoll_replyY, artpoll_replyY + 400);
  // No right or bottom limit is tested: the panel takes everything left of LargeurEspaceFaderSize
  // and below YFader - 80, so YFader = 500 makes it start at y = 421.
  case 906: return mx < LargeurEspaceFaderSize && my > YFader - 80;
  case 907: return in(mx, xpatch_window, xpatch_window + 450) && in(my, ypatch_window, ypatch_window + 600);
  case 908: return in(mx, xtime_window, xtime_window + 370) && in(my, ytime_window, ytime_window + 300);
  case 909:
    // The grid player adds 260 pixels: the width is 670 with the factor at 0 and 930 at 1.
    // window_logic passes the same sum, and the two must stay equal.
    return in(mx, xseq_window, xseq_window + 670 + 260 * show_gridplayer_in_seq) &&
           in(my, yseq_window, yseq_window + hauteur_globale_sequenciel);
  case 910:
    return in(mx, position_x_wave_menus, position_x_wave_menus + size_x_wave_menus) &&
           in(my, position_y_wave_menus, position_y_wave_menus + size_y_wave_menus);
  case 911: return in(mx, XConfirm, XConfirm + 400) && in(my, YConfirm, YConfirm + 100);
  case 912: return in(mx, x_plot, x_plot + plot_window_x_size) && in(my, y_plot, y_plot + plot_window_y_size);
  case 913: return in(mx, x_echo, x_echo + echo_window_x_size) && in(my, y_echo, y_echo + echo_window_y_size);
  case 914: return in(mx, Xlistproj, Xlistproj + 350) && in(my, Ylistproj, Ylistproj + 600);
  case 915: return in(mx, xsave_window, xsave_window + 420) && in(my, ysave_window, ysave_window + 520);
  // The left edge is exclusive here, unlike the others: with x_mainmenu = 300 the hit columns are
  // 301 to 665. A menu opened at the pointer therefore does not contain that very point.
  case 916: return mx > x_mainmenu && mx <= x_mainmenu + 365 && in(my, y_mainmenu, y_mainmenu + 200);
  case 917: return in(mx, X_banger, X_banger + 610) && in(my, Y_banger, Y_banger + 300);
  case 918: return in(mx, XAlarm, XAlarm + 300) && in(my, YAlarm, YAlarm + 110);
  // The height follows the visible players: two of them give 150 + 240 = 390 pixels.
  case 919: return in(mx, XAudio, XAudio + 600) && in(my, YAudio, YAudio + 150 + 120 * index_nbre_players_visibles);
  case 920: return in(mx, window_cfgX, window_cfgX + 830) && in(my, window_cfgY, window_cfgY + 290 + 40);
  case 921: return in(mx, Xwizard, Xwizard + 480) && in(my, Ywizard, Ywizard + 420);
  case 922: return in(mx, xMinifaders - 10, xMinifaders + 700) && in(my, yMinifaders - 50, yMinifaders + 400);
  case 923: return in(mx, Xchasers, Xchasers + 620) && in(my, Ychasers, Ychasers + 160 + 40 * nbre_track_visualisables);
  case 924: return in(mx, xmover_window, xmover_window + 1000) && in(my, ymover_window - 40, ymover_window + 660);
  case 925: return in(mx, X_gui_Remoxa, X_gui_Remoxa + largeurRemoxa) && in(my, Y_gui_Remoxa, Y_gui_Remoxa + hauteurRemoxa);
  case 926:
    return in(mx, grider_window_x, grider_window_x + largeurGrider) &&
           in(my, grider_window_y, grider_window_y + hauteurGrider);
  case 927: return in(mx, my_window_x, my_window_x + largeur_my_window) && in(my, my_window_y, my_window_y + hauteur_my_window);
  default: return false;
  }
}

// The logic functions of the focused window, at its origin.
void window_logic(int id) {
  // Only the focused window gets here, so a window behind it sees no click even where it is
  // visible. Focus 0 falls to the default and does nothing.
  switch (id) {
  case 901: do_logical_Draw_Window(x_Wdraw, y_Wdraw); break;
  // The radius 125 is the one move_window uses to put the hue cursor back on its ring; change both
  // together. The time window does the same with its 100.
  case 902: do_logical_Interface_Trichromie(xtrichro_window, ytrichro_window, 125, 15); break;
  case 904: do_logical_Interface_video_window(videoX, videoY); break;
  case 906:
    // The scroll is subtracted from the origin, so a larger scroll_faderspace shifts the faders
    // left. The sizes scale with size_faders: 1.0 gives 50 and 190, 0.5 gives 25 and 170.
    do_logical_FaderSpace(XFader - static_cast<int>(scroll_faderspace * facteur_scroll_fader_space), YFader,
                          static_cast<int>(size_faders * 50), static_cast<int>(size_faders * 40 + 150), 48);
    break;
  case 908: do_logical_Time_Window(xtime_window, ytime_window, 100); break;
  case 909:
    do_logical_Sequenciel_Window(xseq_window, yseq_window, 670 + 260 * show_gridplayer_in_seq,
                                 hauteur_globale_sequenciel);
    break;
  case 910: do_logical_fenetre_wave_menus(position_x_wave_menus, position_y_wave_menus); break;
  case 912: do_logical_Plot_window(x_plot, y_plot); break;
  case 913: do_logical_echo_window(x_echo, y_echo); break;
  case 914: do_logical_liste_projecteurs(Xlistproj, Ylistproj); break;
  case 917: do_logical_fenetre_banger(X_banger, Y_banger); break;
  case 919: do_logical_fenetre_audio(XAudio, YAudio); break;
  case 922: mini_faders_panel_core(xMinifaders, yMinifaders, 20); break;
  case 923: do_logical_fenetre_chasers(Xchasers, Ychasers); break;
  case 926: do_logical_Grider_Box(grider_window_x, grider_window_y); break;
  case 927: do_logical_my_window_Box(my_window_x, my_window_y); break;
  default: break; // the others handle their clicks in their painters, or have not landed yet
  }
}

void end_drags() {
  // Every left release comes here whichever window was dragged, so a new kind of drag must clear
  // its own flag in this list or it would go on after the button is up.
  im_moving_a_window = false;
  index_mouse_is_tracking = false;
  index_moving_fader_space = false;
  index_moving_x_slide = false;
  index_moving_y_slide = false;
  index_moving_channel_scroller = false;
  index_click_inside_plot = false;
  plot_facteur_move_x = 0;
  plot_facteur_move_y = 0;
  index_click_inside_relativ_xy = false;
  rlativ_xm = 0;
  rlativ_ym = 0;
  index_editing_theatre_plan = false;
  moving_plan_relativ_x = 0;
  moving_plan_relativ_y = 0;
  editing_plan_data_type = 0;
  editing_plot_sizey = false;
  editing_plot_sizex = false;
  moving_size_relativ_x = 0;
  moving_size_relativ_y = 0;
  plot_editing_color_line = false;
  plot_editing_color_background = false;
  index_adjusting_shape_x = false;
  index_adjusting_shape_y = false;
  handle_selected_for_line_editing = 0;
  editing_shape_line_number = 0;
  dragging_channel_in_echo = false;
  if (dragging_draw) {
    // The range is checked because the preset number indexes draw_point_is_traced; with a number
    // out of range only the drag flag is cleared.
    if (draw_preset_selected >= 0 && draw_preset_selected < NB_DRAW_PRESETS)
      draw_point_is_traced[draw_preset_selected] = false;
    dragging_draw = false;
  }
}

// Undoes a confinement of the pointer, such as the one ControlBox::confine sets during a drag.
void whole_screen_for_the_mouse() { window_free_mouse_range(); }

// The slot table of the snapshot, slots 1..23.
bool* snapshot_flag(int slot) {
  // Slot numbers index recall_windows_onoff and are not window ids. The save and the recall both
  // go through this one table, so renumbering a slot changes the meaning of the values already
  // stored. A null result means the slot has no plain bool, and callers must test for it.
  switch (slot) {
  case 1: return &index_type;
  case 2: return &index_list_projecteurs;
  case 3: return &index_trichro_window;
  case 4: return &index_visual_pad;
  case 5: return &index_video_window;
  case 7: return &index_show_faders;
  case 8: return &index_patch_window;
  case 9: return &index_time;
  case 10: return &index_window_sequentiel;
  case 11: return &index_show_banger_window;
  case 12: return &index_menu_save;
  case 13: return &index_grider_window;
  case 14: return &index_show_minifaders;
  case 15: return &index_window_chasers;
  case 16: return &index_plot_window;
  case 17: return &index_show_main_menu;
  case 18: return &index_show_mover_window;
  case 19: return &index_window_gui_Remoxa;
  case 20: return &index_show_echo_window;
  case 21: return &index_show_audio_window;
  case 22: return &index_show_config_window;
  case 23: return &index_show_wizard_window;
  default: return nullptr; // 6, the Art-Net replies, is an atomic: handled by its callers
  }
}

// Ids whose shown flags the layout operations touch: 902-909, 912-917 and 919-927.
bool layout_window(int id) { return (id >= 902 && id <= 909) || (id >= 912 && id <= 917) || (id >= 919 && id <= 927); }

} // namespace

bool window_handle_point(int id, int& x, int& y) {
  // Gives the centre of the close box; the grip for dragging lies 25 to 55 pixels to its right. On
  // false x and y are left unset, so the result must be tested before they are used. The offsets
  // pair with those in move_window: for 901 the origin becomes mx - 55, which puts this point at
  // mx - 35 and keeps the pointer on the grip.
  switch (id) {
  case 900: x = report_SL_X + 20, y = report_SL_Y + 25; return true;
  case 901: x = x_Wdraw + 20, y = y_Wdraw + 25; return true;
  case 902: x = xtrichro_window - 138, y = ytrichro_window - 181; return true;
  case 903: x = xnum_window + 405, y = ynum_window + 25; return true;
  case 904: x = videoX + 20, y = videoY + 25; return true;
  case 905: x = artpoll_replyX + 435, y = artpoll_replyY + 25; return true;
  case 907: x = xpatch_window + 20, y = ypatch_window + 25; return true;
  case 908: x = xtime_window + 20, y = ytime_window + 25; return true;
  case 909: x = xseq_window + 20, y = yseq_window + 25; return true;
  case 910: x = position_x_wave_menus + 20, y = position_y_wave_menus + 25; return true;
  case 911: x = XConfirm + 20, y = YConfirm + 25; return true;
  case 912: x = x_plot + 20, y = y_plot + 25; return true;
  case 913: x = x_echo + 20, y = y_echo + 25; return true;
  case 914: x = Xlistproj + 20, y = Ylistproj + 25; return true;
  case 915: x = xsave_window + 20, y = ysave_window + 25; return true;
  case 916: x = x_mainmenu + 20, y = y_mainmenu + 25; return true;
  case 917: x = X_banger + 20, y = Y_banger + 25; return true;
  case 918: x = XAlarm + 20, y = YAlarm + 25; return true;
  case 919: x = XAudio + 20, y = YAudio + 25; return true;
  case 920: x = window_cfgX + 20, y = window_cfgY + 20; return true;
  case 921: x = Xwizard + 20, y = Ywizard + 20; return true;
  case 922: x = xMinifaders + 10, y = yMinifaders - 30; return true;
  case 923: x = Xchasers + 20, y = Ychasers + 20; return true;
  case 924: x = xmover_window + 20, y = ymover_window - 20; return true;
  case 925: x = X_gui_Remoxa + 20, y = Y_gui_Remoxa + 20; return true;
  case 926: x = grider_window_x + 20, y = grider_window_y + 20; return true;
  case 927: x = my_window_x + 20, y = my_window_y + 20; return true;
  default: return false; // 906 moves by its own logic
  }
}

int detection_over_window() {
  // Not a plain query: the window found is also raised and given the focus, and the two index_over
  // flags are updated. Inside the menu band nothing is hit and the result is 0.
  const int mx = ui_mouse_x(), my = ui_mouse_y();
  int hit = 0;
  if (my > hauteur_ChannelMenu) {
    int32_t stack[NB_WINDOW_SLOTS];
    // Works on a copy, so the stack lock is not held during the hit tests. Slot 0 is the front,
    // and the scan stops at the first hit, so where windows overlap the one in front wins.
    window_stack_copy(stack);
    for (int i = 0; i < NB_WINDOW_SLOTS_USED && !hit; ++i)
      if (stack[i] >= FIRST_WINDOW_ID && window_hit(stack[i], mx, my)) hit = stack[i];
  }
  index_over_A_window = hit != 0;
  // Raising comes after the scan is over, since it reorders the stack.
  if (hit) window_bring_to_front(hit);
  // The channel area is what remains left of x = 560 below the menu, when no window covers the
  // point.
  index_over_channelspace = !hit && my > hauteur_ChannelMenu && mx <= 559;
  return hit;
}

void my_callback(int flags) {
  // The flags can hold several events at once and each is handled in turn. A left press and
  // release in the same call end as a release, because the press is treated first.
  if (flags & MOUSE_HOOK_LEFT_DOWN) {
    mouse_button = 1;
    // do_logical_MoveCloseBox compares the pointer with this point before it closes a window.
    original_posx = ui_mouse_x();
    original_posy = ui_mouse_y();
    // While a confirmation is asked every press goes to it.
    window_focus_id = ob_askConfirmWindowIsOpen() ? 911 : detection_over_window();
    // Must follow the choice of the focus just above. Focus 0 means the press fell on no window,
    // the menu band included.
    if (window_focus_id == 0 || window_focus_id == 914) snap_channels_selection_array();
    mouse_released = 0;
  }
  if (flags & MOUSE_HOOK_LEFT_UP) {
    mouse_button = 0;
    mouse_released = 1;
    end_drags();
  }
  if (flags & MOUSE_HOOK_RIGHT_DOWN) {
    original_posx = ui_mouse_x();
    original_posy = ui_mouse_y();
    mouse_R_button = 1;
    // A right press does not choose a window: it acts on the focus left by the last left press or
    // opening. In 912 it starts moving the view; anywhere else it asks for the main menu, which
    // do_mouse_right_click_menu opens or closes.
    if (window_focus_id == 912) {
      index_move_plot_view_port = true;
      reset_symbols_selected(view_plot_calc_number_is);
      unselect_all_shapes();
      // The channel selection is cleared too once the keyboard commands land.
    } else {
      mouse_R_released = 1;
      right_click_for_menu = true;
    }
  }
  if (flags & MOUSE_HOOK_RIGHT_UP) {
    mouse_R_button = 0;
    mouse_R_released = 1;
    index_move_plot_view_port = false;
    plot_facteur_move_x = 0;
    plot_facteur_move_y = 0;
    index_click_inside_plot = false;
    whole_screen_for_the_mouse();
  }
  // Runs for any event while the left button is up, so a confinement cannot outlast the drag that
  // set it.
  if (mouse_button != 1) whole_screen_for_the_mouse();
}

void check_graphics_mouse_handling() {
  // The scroller, the channel area and the grand master come before the focused window's logic,
  // and the menu selection comes last.
  do_logical_ChannelScroller(ChScrollX, ChScrollY);
  // Both tests are needed: the flag dates from the last press, and a window opened since then has
  // taken the focus.
  if (index_over_channelspace && window_focus_id == 0) logical_channelspace();
  do_logical_grand_master(1050, 55, 40);
  const int mx = ui_mouse_x(), my = ui_mouse_y();
  const bool on_menu_bar = (mx < largeur_ChannelMenu && my <= hauteur_ChannelMenu) || mx == largeur_ChannelMenu;
  if (!on_menu_bar) {
    // The id is copied because the window's logic may open or close a window and so change the
    // focus. The handle is then still asked for the old id, and do_logical_MoveCloseBox refuses it
    // since it no longer has the focus.
    const int focus = window_focus_id;
    window_logic(focus);
    int hx, hy;
    if (window_handle_point(focus, hx, hy)) do_logical_MoveCloseBox(hx, hy, focus);
  }
  do_logical_ChannelsMenuSelection(ChannelXMenu, ChannelYMenu);
}

// Two zones share one row of the title, 14 pixels up and down from y. With x = 120 the close box
// covers 106 to 134 and the grip 146 to 174; the columns between do nothing unless a move is under
// way.
void do_logical_MoveCloseBox(int x, int y, int id) {
  const int mx = ui_mouse_x(), my = ui_mouse_y();
  if (id != window_focus_id || !(my > y - 15 && my < y + 15) || my <= hauteur_ChannelMenu) return;
  const bool in_place = mx == original_posx && my == original_posy;
  if (mx > x - 15 && mx < x + 15) {
    // A window being moved is not closed when the pointer passes over the close box.
    if (mouse_button == 1 && mouse_released == 0 && !im_moving_a_window && in_place) {
      substract_a_window(id);
      // Marks the press as used. Closing gives the focus to the next window, whose close box may
      // lie under the same point, and the still held button would close that one too.
      mouse_released = 1;
    }
  } else if (((mx > x + 25 && mx < x + 55) || im_moving_a_window) && in_place) {
    move_window(id);
  }
}

void move_window(int id) {
  const int mx = ui_mouse_x(), my = ui_mouse_y();
  // Needs the left button held, the focus on this window and the pointer below the menu; otherwise
  // the origin stays as it was.
  if (mouse_button != 1 || id != window_focus_id || my <= hauteur_ChannelMenu) return;
  switch (id) {
  case 900: report_SL_X = mx - 55, report_SL_Y = my - 25; break;
  case 901: x_Wdraw = mx - 55, y_Wdraw = my - 25; break;
  case 902: {
    // This origin is inside the window, so it lies right of and below the pointer: the handle
    // lands at mx - 38, my - 1.
    xtrichro_window = mx + 100, ytrichro_window = my + 180;
    // The hue cursor is kept in screen pixels, so it is worked out again from the angle at each
    // move. At angle 0 it lies 125 pixels right of the origin, on the same row.
    const int vx = static_cast<int>(std::cos(angle_snap) * 125), vy = static_cast<int>(std::sin(angle_snap) * 125);
    position_curseur_hue_x = static_cast<float>(xtrichro_window + vx);
    position_curseur_hue_y = static_cast<float>(ytrichro_window + vy);
    break;
  }
  case 903: xnum_window = mx - 450, ynum_window = my - 25; break; // the wheel follows at its next paint
  case 904: videoX = mx - 55, videoY = my - 25; break;
  case 905: artpoll_replyX = mx - 470, artpoll_replyY = my - 25; break;
  case 906: return; // the fader panel moves by its own logic
  case 907: xpatch_window = mx - 55, ypatch_window = my - 25; break;
  case 908:
    xtime_window = mx - 55, ytime_window = my - 25;
    // The same for the time cursor, around a centre 150 pixels into the window: at angle 0 it lies
    // at xtime_window + 250, ytime_window + 150.
    vtimex = std::cos(angle_timesnap) * 100;
    vtimey = std::sin(angle_timesnap) * 100;
    position_curseur_time_x = xtime_window + vtimex + 150;
    position_curseur_time_y = ytime_window + vtimey + 150;
    break;
  case 909: xseq_window = mx - 55, yseq_window = my - 25; break;
  case 910: position_x_wave_menus = mx - 55, position_y_wave_menus = my - 25; break;
  case 911: XConfirm = mx - 55, YConfirm = my - 25; break;
  case 912: x_plot = mx - 55, y_plot = my - 25; break;
  case 913: x_echo = mx - 55, y_echo = my - 25; break;
  case 914: Xlistproj = mx - 55, Ylistproj = my - 25; break;
  case 915: xsave_window = mx - 55, ysave_window = my - 25; break;
  case 916: x_mainmenu = mx - 55, y_mainmenu = my - 25; break;
  case 917: X_banger = mx - 55, Y_banger = my - 25; break;
  case 918: XAlarm = mx - 55, YAlarm = my - 25; break;
  case 919: XAudio = mx - 55, YAudio = my - 25; break;
  case 920:
    window_cfgX = mx - 55, window_cfgY = my - 25;
    rafraichissement_clockwheel();
    break;
  case 921: Xwizard = mx - 55, Ywizard = my - 25; break;
  case 922: xMinifaders = mx - 50, yMinifaders = my + 25; break;
  case 923: Xchasers = mx - 55, Ychasers = my - 20; break;
  case 924: xmover_window = mx - 55, ymover_window = my + 20; break;
  case 925: X_gui_Remoxa = mx - 55, Y_gui_Remoxa = my - 25; break;
  case 926: grider_window_x = mx - 55, grider_window_y = my - 25; break;
  case 927: my_window_x = mx - 55, my_window_y = my - 25; break;
  default: return;
  }
  // Reached only when a case has written an origin. Until end_drags clears it, the grip's columns
  // are no longer tested, so a fast pointer does not lose the window.
  im_moving_a_window = true;
}

void do_mouse_right_click_menu() {
  x_mainmenu = ui_mouse_x();
  y_mainmenu = ui_mouse_y();
  // Toggles, so a second right click closes the menu. The add or subtract then writes the same
  // flag value and brings the stack and the focus into line with it.
  index_show_main_menu = !index_show_main_menu;
  if (index_show_main_menu) add_a_window(916);
  else substract_a_window(916);
  // Clears the request my_callback raised; left set, it would ask for another toggle.
  right_click_for_menu = false;
}

void snapshot_windows() {
  // Saves the focus and the shown flags but not the stacking order. Slot 0 is unused, and a slot
  // with neither a flag nor a special case keeps its old value.
  recall_windows_focus_id = window_focus_id;
  for (int s = 1; s < NB_RECALL_WINDOW_SLOTS; ++s) {
    if (bool* f = snapshot_flag(s)) recall_windows_onoff[s] = *f;
    else if (s == 6) recall_windows_onoff[s] = index_show_artpoll_reply_content;
  }
}

void close_all_windows() {
  // index_type belongs to no window id, so set_window_shown_flag cannot reach it. Only flags and
  // focus are cleared here: the stack stays as it is and no closing effect runs.
  index_type = false;
  for (int id = 902; id <= 927; ++id)
    if (layout_window(id)) set_window_shown_flag(id, false);
  window_focus_id = 0;
}

void recall_windows() {
  // Writes flags and focus straight back, without opening effects and without rebuilding the
  // stack.
  window_focus_id = recall_windows_focus_id;
  for (int s = 1; s < NB_RECALL_WINDOW_SLOTS; ++s) {
    if (bool* f = snapshot_flag(s)) *f = recall_windows_onoff[s];
    else if (s == 6) index_show_artpoll_reply_content = recall_windows_onoff[s];
  }
}

void write_window_indexes_from_list_of_windows() {
  // The flags are cleared first so that a window absent from the stack ends hidden; the stack
  // itself survives this call and is read next. A stack of 909, 911, 907 shows 909 and 907 and
  // leaves the flag of 911 alone.
  close_all_windows();
  int32_t stack[NB_WINDOW_SLOTS];
  window_stack_copy(stack);
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
    if (layout_window(stack[i])) set_window_shown_flag(stack[i], true);
}

void initiate_windows() {
  // Reads the stack as it changes: each add raises its window, so the loaded order ends reversed.
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i) {
    // With A, B, C loaded, the passes give A B C, then B A C, then C B A. An entry already handled
    // is only pushed down to a slot already read, so none is added twice.
    const int id = window_opened[i];
    if (id >= FIRST_WINDOW_ID) add_a_window(id);
  }
  window_focus_id = window_opened[0];
}

void check_save_load_report_window() {
  // Both ways move the focus: to 900 when the report is shown, else to the window left on top.
  if (index_show_save_load_report) add_a_window(900);
  else substract_a_window(900);
}
