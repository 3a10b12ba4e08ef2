#pragma once
// The names in a folder, in byte order. readdir gives them in no order (hash order on ext4,
// newest first on tmpfs), and the console numbers several of its lists: a show stores each
// audio player's file as its number in the audio list, MIDI and bangers load a file by number,
// a USB port is taken by its rank. Sorted, a number names the same entry after the folder is
// copied to another disk or another entry comes in.
#include <string>
#include <vector>

// The names in path but "." and "..", ordered as strcmp orders them; false, with none, when
// the folder cannot be read (errno then says why).
bool read_folder_names(const char* path, std::vector<std::string>& names);
