/*
 * Holds the four shared action mode flags, all off at first.
 */
#include "core/action_modes.h"

bool index_do_dock = false;
bool index_do_modify = false;
bool index_do_report = false;
bool index_main_clear = false;
