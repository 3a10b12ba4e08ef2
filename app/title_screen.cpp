/*
 * Draws the start-up title at fixed offsets from the screen centre, skipping the logo while its
 * bitmap is not ok.
 */
#include "app/title_screen.h"

#include "core/tables/storage.h"
#include "core/tables/ui.h"

gfx::Bitmap logo;

void show_title() {
    const int half_w = largeur_ecran / 2, half_h = hauteur_ecran / 2;
    if (logo.ok()) gfx::bitmap_draw(logo, half_w - 150, half_h, 1.0f);
    neuroTitle.Print("OMBRELUX", half_w - 200, half_h - 200);
    petitpetitchiffre.Print(versionis, half_w - 70, half_h - 120);
}
