#pragma once
// The console's command line: --help and --version answer and end; anything else is refused.

// What the command line asks: -1 to start the console (no argument), else the exit status once
// the answer is printed (0 for --help and --version, 2 for anything else, with the usage on
// stderr). program_folder: the run folder, named in the usage.
int answer_command_line(int argc, const char* const* argv, const char* program_folder);
