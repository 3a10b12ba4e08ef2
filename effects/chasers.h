#pragma once
// Chasers: 24 tracks of 36 steps played by a step clock. do_chaser runs in the engine tick;
// the seek, tempo and step timing calls and the track operations in the fast input tick (window,
// bangers), the MIDI callback and the confirmation dialog (main thread or fast input tick).

int do_chaser(); // engine tick of every chaser
int chaser_calcul_step(int c, float delay);
int chaser_calcul_time_joint(int c);
int chaser_seek_at_beg(int c);
int set_chaser_tempo_unit(int c);

// Where chaser c goes when its current step ends: the next step its way; past the end point
// (the begin point going backwards) the other point in a loop, the same step with the way
// turned in ping-pong, and one step outside, stopping, when it does not loop.
struct ChaserMove {
    int step, way;
    bool stops;
};
ChaserMove chaser_next_move(int c);

// The engine merges only the channels a track holds above 0, listed from TrackContains when it
// was last told of a write: whatever writes a track's contents tells it after (any thread).
void chaser_track_written(int c, int t);
void chaser_tracks_written(); // every track: a show load, a test's show

// Track operations.
int DoDockChaserTrack(int c, int t);
int DoReportChaserTrack(int c, int t);
int DoModifyChaserTrack(int c, int t);
int DoClearChaserTrack(int c, int t);
int DoClearAChaser(int c);
int chaser_store_in_preset(int c, int p);
int chaser_clear_preset(int c, int p);
int chaser_load_from_preset(int c, int p);
int chaser_select_all_track(int c);
int chaser_select_inv_track(int c);
int chaser_select_off_all_track(int c);
// ">>n Mem %.1f doesn't exist" for memory index m read from the typed entry (out of the table:
// the number as typed).
void report_missing_typed_memory(int m);

// MIDI controls, feedback and the Launchpad view.
#include "effects/chaser_midi.h"
