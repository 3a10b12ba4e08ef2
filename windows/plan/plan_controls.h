#pragma once
// The actions of the plan's side panels that a click and a MIDI control share, and the MIDI ids
// of those controls. Each runs under the plan lock: the clicks call them from the fast input
// tick, the MIDI dispatch from the MIDI thread. The list and edition ids act on the current
// mode's panels (shapes in mode 1, symbols in mode 2); label kinds and presets in any mode.

// ---- MIDI control ids ----
constexpr int MIDI_PLOT_LIST_UP = 1597;
constexpr int MIDI_PLOT_LIST_DOWN = 1598;
constexpr int MIDI_PLOT_LIST_CC = 1599;
constexpr int MIDI_PLOT_ADD = 1600;
constexpr int MIDI_PLOT_ROTATE = 1601;
constexpr int MIDI_PLOT_DUB = 1602;
constexpr int MIDI_PLOT_DELETE = 1603;
constexpr int MIDI_PLOT_UNSELECT_OR_SEND_TO = 1604;
constexpr int MIDI_PLOT_LABEL_KIND_FIRST = 1610; // + label kind 0..4
constexpr int MIDI_PLOT_PRESET_FIRST = 1615;     // + preset 0..7
constexpr int MIDI_PLOT_PRESET_LAST = 1622;

// ---- Shapes (mode 1) ----
// The next (+1) or previous (-1) kind, 11 and 0 wrapping; in edit mode the selected shapes take
// it; the default size becomes the kind's.
void shape_list_step(int by);
void shape_kind_from_value(int v);  // a MIDI value 0..127: kind v / 6 within 0..11
void shape_list_add();              // a shape of shape_selected_type
void shapes_rotate(float fraction); // 0..1 of 6.5 radians, to the selected shapes

// ---- Symbols (mode 2), on the edited layer ----
// The next or previous library entry within 0..66 (an entry above 66 steps up to 0); in edit
// mode the selected symbols take it.
void symbol_list_step(int by);
void symbol_entry_from_value(int v); // symbol_selected_type = v within 0..126, no retyping
void symbol_list_add();
void symbols_rotate(float fraction); // 0..1, to the selected symbols
// Removes the selected symbols, then the legend lists and the view of patched channels follow.
void symbols_delete();
void toggle_send_to_mode();

// ---- Symbol options: the selected symbols of the edited layer ----
// Channel v 0..512: each symbol's old channel leaves the console's selection and v joins it; a
// symbol without a dimmer takes the first dimmer patched to v; with "Link LightPlot" on, the
// symbol's dimmer is patched to v. Outside 0..512 nothing changes and the status line says so.
// The view of patched channels is rebuilt in every case.
void set_channel_of_selected_symbols(int v);
// Dimmer v 0..512: with the link on each symbol's old dimmer is unpatched; v is taken from every
// symbol of another channel on any layer (a dimmer serves one channel); then with the link on
// the edited layer is patched from the plan. Outside 0..512 nothing changes and the status line
// says so.
void set_dimmer_of_selected_symbols(int v);

// ---- Labels (any mode) ----
// Label kind k 0..4 moved by the XY pad: toggled, or the only one while solo mode is on.
void plot_label_kind(int k);
// Preset p 0..7 as the operator's press: in Clear mode (F4) a confirmation to clear it; with F1
// it is recorded from the shown symbol, the edited layer deselected and F1 ended; otherwise
// applied to the selected symbols. Its button flashes and it becomes the last preset used.
void plot_preset_pressed(int p);

// ---- MIDI ----
// What control id does with its value v 0..127 (ids 1597..1604 in modes 1 and 2 only; 1610..1622
// in any mode; other ids nothing).
void plot_panel_midi(int id, int v);
