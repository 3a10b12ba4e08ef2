#pragma once
// The phone and tablet remote: its UDP link, its pages and their operations, the touch input,
// the continuous feedback and the page builder window 925.
// Page arguments are 0..7; the operations do nothing outside them.
#include "core/tables/remote.h"

// The picture folder fits every picture command: 1..127 printable characters, no blank.
bool remote_picture_base_ok(const char* base);

// Link (sockets through platform/net; loopback in tests).
void init_iphone_fonts(); // the font names the device draws with
// Opens the receive and the send socket and greets the device. A device address that is not a
// plain IPv4 host, a port out of range or a socket refused leaves the link closed, the reason on
// the status line. Main thread or engine tick.
void initialisation_clientserveur_Remoxa();
void fermeture_clientserveur_Remoxa(); // closes both; what was still queued is dropped
int fermeture_client_Remoxa();         // closes the send socket
int send_to_Remoxa(const char* text);  // one datagram: the text and its terminating zero
void ReceiveStylopad();                // the last datagram into Stylopad_message and the touch tables
void Stylopad_check_string();          // sends the text zones that changed

// Pages.
void reset_remote_tables();      // show part 23: the eight pages cleared
int clear_Remoxa_page(int page); // the four clears, status line, page send requested
int copy_RemoxaPage(int from_page, int to_page);
int load_Remoxa_page(int page);
int recalculate_RemoxaBuilder_window_size();
int init_Remoxa_data(); // button states and touch points forgotten

// Sending to the device (remote/link.h: the send queue).
void do_refresh_Remoxa(int page); // the whole current page; the argument is not used
// One element of the current page at its builder position (x, y): its models created, placed
// and filled with their first values.
int To_Remoxa_DrawSlider(int slot, int x, int y, int kind, int target);
int To_Remoxa_DrawButton(int slot, int x, int y, int family, int action, int target);
int To_Remoxa_DrawString(int zone, int x, int y, int kind, int item);
int To_Remoxa_DrawTrackingZone(int zone, int x, int y, int tracker_x, int tracker_y); // device pixels
void refresh_continuously_Remoxa_sliders();
void refresh_continuously_Remoxa_buttons();
void refresh_continuously_Remoxa_trackerzones();
void refresh_check_buttons();          // the next button refresh sends every button
void reset_and_recall_Remoxa_images(); // the device fetches every button picture again

// One datagram of at most size bytes from the device, without waiting: its length (0 for an
// empty datagram), -1 when none is there or the socket is closed. Datagrams from any other
// sender and datagrams longer than size are dropped unread (a status line each new sender).
// Fast input tick.
int remote_receive_datagram(char* buffer, int size);
