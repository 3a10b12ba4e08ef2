/*
 * Holds the one shared hook table, its pointers null at first.
 */
#include "core/command_hook.h"

CommandHook command_hook;
