// Remote operations whose link, feedback and builder window are not built yet:
// they do nothing (no socket is opened) and return the neutral value.
#include "remote/remote.h"

void initialisation_clientserveur_Remoxa() {}
void fermeture_clientserveur_Remoxa() {}
int fermeture_client_Remoxa() { return 0; }
int send_to_Remoxa(const char*) { return 0; }
void DoJobStylopadTouch() {}
void Stylopad_check_string() {}
int check_tracker_zone() { return 0; }
int load_Remoxa_page(int) { return 0; }
void do_refresh_Remoxa(int) {}
void refresh_continuously_Remoxa_sliders() {}
void refresh_continuously_Remoxa_buttons() {}
void refresh_continuously_Remoxa_trackerzones() {}
void refresh_check_buttons() {}
void reset_and_recall_Remoxa_images() {}
int BoxGuiBuilder_Remoxa(int, int) { return 0; }
int check_button() { return 0; }
int check_slider() { return 0; }
int BoxRemoxa(int, int) { return 0; }

int remote_receive_datagram(char*, int) { return -1; }
