#pragma once
// The operator's side of Art-Net: the 16 universe lights of the status area, window 905 with
// the nodes a poll found, and the two boxes of the network page: "IP ROUTING" (which of this
// computer's addresses the input, the output and the phone remote use) and the Art-Net input
// box. Painters in the main thread; the two boxes also take their clicks while they paint,
// while the configuration window (920) has the focus and a fresh press arrives.

// The status area's lights at (x, y): the 16 circles, the received universe blinking once per
// packet stored since the last frame, the output universe while the output is open.
void artnet_universe_lights(int x, int y);
void diodes_artnet(int x, int y);
void light_temoin_universe(int universe, int x, int y);
void light_temoin_emission(int universe, int x, int y);

// Window 905 at its origin.
void show_artpoll_reply(int x, int y);

// The network page's boxes at their origins (the page places them at (20, 70) and (20, 250)).
void Box_IP_routing(int x, int y);
void do_artnet_affect_config(int x, int y);
