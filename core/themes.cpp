// Theme application and font loading.
#include "core/themes.h"

#include <cstdio>
#include <string>

#include "core/tables/core.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"

namespace {

// The position in this array is the link to theme_source: entry i of a theme row is copied into
// the colour at entry i here, so a colour added or moved must change place in each row as well.
// Entry 8 is CouleurBlind, which theme 1 fills from CouleurRougePur and theme 3 from Discrete11;
// the numbered colours are therefore not in numerical order in their rows.
Rgba* const live[NB_LIVE_COLOURS] = {&CouleurFond,   &CouleurLigne, &CouleurFader,     &CouleurPatch,
                                     &CouleurSurvol, &CouleurLevel, &CouleurSelection, &CouleurNiveau,
                                     &CouleurBlind,  &CouleurLock,  &CouleurConfig,    &CouleurBleuProcedure};

// Per theme, the source of each live colour in the order of `live`. Themes 1 and 2 warn in
// pure red; the user theme reads the user colours as they are at application time.
const Rgba* const theme_source[NB_COLOUR_THEMES][NB_LIVE_COLOURS] = {
    {&CouleurFondDefaut, &CouleurLigneDefaut, &CouleurFaderDefaut, &CouleurPatchDefaut, &CouleurSurvolDefaut,
     &CouleurLevelDefaut, &CouleurSelectionDefaut, &CouleurNiveauDefaut, &CouleurBlindDefaut,
     &CouleurLockDefaut, &CouleurConfigDefaut, &CouleurBleuProcedureDefaut},
    {&CouleurGrisClair, &CouleurNoir, &CouleurGrisAnthracite, &CouleurNoir, &CouleurGrisMoyen, &CouleurNoir,
     &CouleurBlanc, &CouleurNoir, &CouleurRougePur, &CouleurBlanc, &CouleurGrisAnthracite, &CouleurNoir},
    {&CouleurBleu1, &CouleurBlanc, &CouleurBleu6, &CouleurNoir, &CouleurBleu6, &CouleurBleu4, &CouleurBlanc,
     &CouleurBlanc, &CouleurRougePur, &CouleurBleu8, &CouleurBleu4, &CouleurBleu2},
    {&Discrete1, &Discrete2, &Discrete3, &Discrete4, &Discrete5, &Discrete6, &Discrete7, &Discrete8,
     &Discrete11, &Discrete12, &Discrete9, &Discrete10},
    {&Matrix1, &Matrix2, &Matrix3, &Matrix4, &Matrix5, &Matrix6, &Matrix7, &Matrix8, &Matrix11, &Matrix12,
     &Matrix9, &Matrix10},
    {&CouleurUser1, &CouleurUser2, &CouleurUser3, &CouleurUser4, &CouleurUser5, &CouleurUser6, &CouleurUser7,
     &CouleurUser8, &CouleurUser11, &CouleurUser12, &CouleurUser9, &CouleurUser10},
};

// One text renderer to load. The colour is held by address, so its value is read when the row is
// loaded.
struct FontRow {
    gfx::TextRenderer* renderer;
    const char* file;
    int size;
    const Rgba* colour;
    float alpha; // < 0: the colour's own alpha
};

} // namespace

// The live colours are copied first because the renderers below take their new colour from them.
// Renderers not named here, such as minichiffre and petitpetitchiffregris, are left as they are.
void LoadOmbreluxColorProfil() {
    const int t = config_color_style_is;
    if (t >= 0 && t < NB_COLOUR_THEMES) {
        // Values are copied, not addresses: editing a user colour afterwards shows in the live
        // colours only once this runs again.
        for (int i = 0; i < NB_LIVE_COLOURS; ++i) *live[i] = *theme_source[t][i];
    }
    // This runs even when the theme number is out of range, and then applies the live colours as
    // they stand. The pairing of renderer and colour repeats the one in load_fonts_from, so the
    // two have to be changed together.
    for (gfx::TextRenderer* r : {&doom, &doomblanc, &petitdoomblanc, &neuro, &neuromoyen, &petitchiffre,
                                 &petitpetitchiffre, &neuroTitle})
        r->SetColor(CouleurLigne);
    for (gfx::TextRenderer* r : {&doomrouge, &petitpetitchiffrerouge, &petitchiffrerouge, &circuitblindlevel})
        r->SetColor(CouleurBlind);
    circuitlevel.SetColor(CouleurLevel);
    petitchiffrenoir.SetColor(CouleurFond);
    petitdoomInspekt.SetColor(CouleurFader);
    circuitfaderlevel.SetColor(CouleurFader);
}

bool load_fonts_from(const char* folder, char* error, int error_size) {
    // The array size is fixed by NB_TEXT_RENDERERS: a row too many does not compile, but a row too
    // few leaves null pointers that the loop below would follow. One font file serves several
    // rows, once for each size and colour.
    const FontRow rows[NB_TEXT_RENDERERS] = {
        {&doom, "doom.ttf", 25, &CouleurLigne, -1},
        {&doomblanc, "doom.ttf", 20, &CouleurLigne, -1},
        {&doomrouge, "doom.ttf", 25, &CouleurBlind, -1},
        {&petitdoomblanc, "doom.ttf", 18, &CouleurLigne, -1},
        {&petitdoomInspekt, "doom.ttf", 10, &CouleurFader, -1},
        {&petitdoomrouge, "doom.ttf", 10, &CouleurBlind, -1},
        {&minidoomblanc, "doom.ttf", 8, &CouleurLigne, -1},
        {&axaxax12, "axaxax.ttf", 12, &CouleurLigne, -1},
        {&neuro, "prototype.ttf", 20, &CouleurLigne, -1},
        {&neuromoyen, "prototype.ttf", 14, &CouleurLigne, -1},
        {&petitchiffre, "prototype.ttf", 12, &CouleurLigne, -1},
        {&petitpetitchiffre, "prototype.ttf", 10, &CouleurLigne, -1},
        {&minichiffre, "prototype.ttf", 8, &CouleurLigne, -1},
        {&petitpetitchiffregris, "prototype.ttf", 9, &CouleurLigne, 0.7f},
        {&minichiffregris, "prototype.ttf", 8, &CouleurLigne, 0.7f},
        {&minichiffrenoir, "prototype.ttf", 8, &CouleurNoir, -1},
        {&petitpetitchiffrerouge, "prototype.ttf", 10, &CouleurBlind, -1},
        {&petitchiffrerouge, "prototype.ttf", 12, &CouleurBlind, -1},
        {&minichiffrerouge, "prototype.ttf", 8, &CouleurBlind, -1},
        {&petitchiffrenoir, "prototype.ttf", 12, &CouleurFond, -1},
        {&circuitlevel, "prototype.ttf", 10, &CouleurLevel, -1},
        {&circuitfaderlevel, "prototype.ttf", 10, &CouleurFader, -1},
        {&circuitblindlevel, "prototype.ttf", 10, &CouleurBlind, -1},
        {&neuroTitle, "neuropol.ttf", 70, &CouleurLigne, -1},
    };
    for (const FontRow& r : rows) {
        const std::string path = std::string(folder ? folder : "") + r.file;
        // Any negative alpha means the colour is used unchanged; 0.7 replaces its alpha, and 0
        // would be a real, fully transparent value. The colour is the one in force at this moment,
        // so a theme applied beforehand shows in the loaded text.
        const Rgba c = r.alpha < 0 ? *r.colour : r.colour->WithAlpha(r.alpha);
        if (!gfx::text_load(*r.renderer, path.c_str(), r.size, c)) {
            // The message is optional and is cut to error_size. It names "Fonts/" whatever folder
            // was passed in.
            if (error && error_size > 0)
                std::snprintf(error, static_cast<size_t>(error_size), "Couldn't load Fonts/%s!", r.file);
            // Rows before the failing one have already been loaded and stay so; later ones are not
            // attempted.
            return false;
        }
    }
    return true;
}

bool Load_Fonts() {
    char error[128] = "";
    // The parts are joined without a separator, so mondirectory must end with '/'.
    const std::string folder = std::string(mondirectory) + "Fonts/";
    if (load_fonts_from(folder.c_str(), error, sizeof error)) return true;
    window_message_box(error);
    return false;
}
