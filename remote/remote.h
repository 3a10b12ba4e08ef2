#pragma once
// The phone and tablet remote: its UDP link, its pages and their operations, the touch input,
// the continuous feedback and the page builder window 925.
// Page arguments are 0..7; the operations do nothing outside them.
#include "remote/tables.h"

// Link (sockets through platform/net; loopback in tests).
void init_iphone_fonts();                    // the font names the device draws with
void initialisation_clientserveur_Remoxa();  // opens the receive and the send socket
void fermeture_clientserveur_Remoxa();       // closes both
int fermeture_client_Remoxa();               // closes the send socket
int send_to_Remoxa(const char* text);        // one datagram: the text and its terminating zero
void ReceiveStylopad();                      // the last datagram into Stylopad_message and the touch tables
void DoJobStylopadTouch();                   // acts on the touches
void Stylopad_check_string();                // sends the text zones that changed
int check_tracker_zone();                    // tracking zones of the current page: mover and draw

// Pages.
int clear_Remoxa_sliders(int page);
int clear_Remoxa_buttons(int page);
int clear_Remoxa_strings(int page);
int clear_Remoxa_trackingzone(int page);
int clear_Remoxa_page(int page);             // the four clears, status line, page send requested
int copy_RemoxaPage(int from_page, int to_page);
int load_Remoxa_page(int page);
int recalculate_RemoxaBuilder_window_size();
int init_Remoxa_data();                      // button states and touch points forgotten

// Sending to the device.
void do_refresh_Remoxa(int page);            // the whole page
void refresh_continuously_Remoxa_sliders();
void refresh_continuously_Remoxa_buttons();
void refresh_continuously_Remoxa_trackerzones();
void refresh_check_buttons();                // the next button refresh sends every button
void reset_and_recall_Remoxa_images();

// Page builder window 925: the painter also handles the window's clicks.
int BoxGuiBuilder_Remoxa(int x, int y);

// Touch handlers that drive the mover and the draw pad, and the network box.
int check_button();
int check_slider();
int BoxRemoxa(int x, int y);

// One datagram of at most size bytes from the receive socket, without waiting: its length
// (0 for an empty datagram), -1 when none is there or the socket is closed. Fast input tick.
int remote_receive_datagram(char* buffer, int size);
