#pragma once
// Colour themes and the text renderers.

// Applies theme config_color_style_is to the twelve live colours (a number outside 0..5
// changes none) and recolours the 16 renderers that follow the live colours.
void LoadOmbreluxColorProfil();

// Loads the 24 text renderers from mondirectory + "Fonts/". On the first file that cannot be
// loaded: a message box "Couldn't load Fonts/NAME!" and false; the caller ends the program
// with status -1.
bool Load_Fonts();
// The same without the message box: fonts from folder (with its trailing '/'); on failure the
// message goes to error.
bool load_fonts_from(const char* folder, char* error, int error_size);
