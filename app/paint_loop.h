#pragma once
// The paint loop of the main thread, from the end of start-up until a quit is asked: it draws
// what changed, paced (app/paint_loop.cpp), then logs the frames swapped since its last such line.
void paint_loop();
