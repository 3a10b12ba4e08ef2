#pragma once
// The reset of the show to its defaults, part by part as specify_who_to_save_load selects.
int GlobInit();   // returns 0
int reset_show(); // every flag set, report cleared, then GlobInit
