// Audio and video operations whose device layers, engines and windows are not built yet:
// they do nothing (no device is opened) and return the neutral value.
#include "media/audio.h"
#include "media/video.h"

void InitSound() {}
void scan_audiofolder() {}
void Load_audiofiles_cues() {}
void Save_audiofiles_cues() {}
void AffectSoundFile(int) {}
void set_player_position(int, int) {}
void player1_do_stop() {}
void player2_do_stop() {}
void player3_do_stop() {}
void player4_do_stop() {}
void sound_core_processing() {}
void do_audio_midi_function_next_prev_track() {}
void Control_Audio_thruth_faders(int, int, int) {}
int fenetre_audio(int, int) { return 0; }
int do_logical_fenetre_audio(int, int) { return 0; }

void Load_Video_Conf() {}
void Save_Video_Conf() {}
void InitVideo() {}
void CloseVideo() {}
void affect_to_tracker(int, int) {}
int Interface_video_window(int, int) { return 0; }
int do_logical_Interface_video_window(int, int) { return 0; }
