/*
 * Defines the engine's shared globals; every flag starts false, so ticks that test init_done stay
 * idle until start-up has set it.
 */
#include "core/tables.h"

std::atomic<bool> init_done{false};
std::atomic<bool> entered_main{false};
std::atomic<bool> starting_olux{false};
std::atomic<bool> index_quit{false};
std::atomic<bool> index_please_do_not_save{false};
std::atomic<bool> index_is_saving{false};
std::atomic<bool> index_writing_curve{false};
std::atomic<bool> index_art_polling{false};

int BPS_RATE = 50;
std::atomic<int> actual_time{0};

char mondirectory[512] = "";

uint8_t DmxBlock[NB_CHANNEL_ROWS] = {};
