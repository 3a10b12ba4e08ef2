#pragma once
// The DMX interface manager: which outputs are wanted (user/config_dmx.txt) and open, opening
// and closing them, the per-tick send of DmxBlock, and DMX input into dmxIN.
// Threads: SendData_to_interface runs in the engine tick and Receive_DMX_IN in the DMX-input
// tick (timer thread); the configuration page opens and closes from the main thread. An output
// is opened completely before its mark is set and torn down only after the tick let go of it.

// 0 read, 1 not read (every output off).
int load_dmx_conf();
// Writes user/config_dmx.txt and user/config_artnet.txt under mondirectory; ">>Saved DMX
// configuration" only when both were written.
void Save_my_dmx_conf();

void Init_dmx_interface();   // start-up: every wanted output
void Close_dmx_interface();  // shut-down: every wanted output, and the USB Pro input
void Init_A_specific_dmx_interface(int kind);
void Close_A_specific_dmx_interface(int kind);
void SelectDmxDevice(int kind); // the output buttons of the DMX page

void SendData_to_interface(); // engine tick, right after the merge
void check_if_dmx_change();   // Art-Net send-on-change comparison
void Receive_DMX_IN();        // DMX-input tick

// Sets or clears an output's open mark, in step with the engine tick (drivers use it).
void dmx_mark_open(int kind, bool open);
