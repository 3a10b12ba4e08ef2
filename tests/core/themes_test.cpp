// Colour themes fill the live colours and recolour the renderers that follow them; fonts load
// in order and name the first file that fails.
#include "ui/ui_fixture.h"

#include "core/tables/ui.h"
#include "core/themes.h"

namespace {
using uitest::same_colour;

// One row of the theme table: the number put in config_color_style_is and the seven live colours
// expected once that theme is loaded.
struct ThemeCase {
  int theme;
  Rgba fond, ligne, fader, blind, level, config, lock;
};

class Themes : public uitest::Frame {};

TEST_F(Themes, EachThemeFillsTheLiveColoursFromItsSources) {
  for (Rgba* u : CouleurUser) *u = Rgba(0, 0, 0, 0); // whatever a show reset before left there
  // Set after the clearing loop, which would otherwise wipe them. Each entry gets a different
  // grey, so a live colour filled from the wrong entry fails: theme 5 must give 0.9 in Config,
  // 0.11 in Blind, 0.12 in Lock and 0.01 in Fond.
  CouleurUser9 = Rgba(0.9f, 0.9f, 0.9f);
  CouleurUser11 = Rgba(0.11f, 0.11f, 0.11f);
  CouleurUser12 = Rgba(0.12f, 0.12f, 0.12f);
  CouleurUser1 = Rgba(0.01f, 0.01f, 0.01f);
  const ThemeCase cases[] = {
      {0, {0, 0, 0}, {1, 1, 1}, {1, 0.4f, 0}, {1, 0, 0}, {0.5f, 0.7f, 0.6f}, {0.1f, 0.1f, 0.3f}, {0, 0.4f, 0.2f}},
      {1, {0.6f, 0.6f, 0.6f}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1}},
      {2, {0, 0, 0.1f}, {1, 1, 1}, {0.1f, 0.1f, 0.6f}, {1, 0, 0}, {0.1f, 0.1f, 0.4f}, {0.1f, 0.1f, 0.4f}, {0.1f, 0.1f, 0.8f}},
      {3, {0.023529f, 0.023529f, 0.082353f}, {0.2f, 0.2f, 0.4f}, {0.6f, 0.6f, 0.7f}, {0.9f, 0, 0.8f}, {0.9f, 0, 0},
       {0.2f, 0.2f, 0.3f}, {0.2f, 0.3f, 0.2f}},
      {4, {0, 0.1f, 0}, {0, 1, 0}, {0, 0.8f, 0}, {0.6f, 0.9f, 0}, {0, 1, 0}, {0, 0.2f, 0}, {0.2f, 0.7f, 0.2f}},
      // The user theme: entries 9..12 feed Config, BleuProcedure, Blind, Lock.
      {5, {0.01f, 0.01f, 0.01f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.11f, 0.11f, 0.11f}, {0, 0, 0, 0}, {0.9f, 0.9f, 0.9f},
       {0.12f, 0.12f, 0.12f}},
  };
  // Theme 5 runs straight after theme 4, which left Ligne, Fader and Level green. Its zeros for
  // those three therefore show that cleared user entries are copied too, not skipped.
  for (const ThemeCase& c : cases) {
    config_color_style_is = c.theme;
    LoadOmbreluxColorProfil();
    EXPECT_TRUE(same_colour(CouleurFond, c.fond)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurLigne, c.ligne)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurFader, c.fader)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurBlind, c.blind)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurLevel, c.level)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurConfig, c.config)) << c.theme;
    EXPECT_TRUE(same_colour(CouleurLock, c.lock)) << c.theme;
  }
  // The user colours are globals, so the test greys are cleared rather than left for later tests.
  for (Rgba* u : CouleurUser) *u = Rgba(0, 0, 0, 0);
}

TEST_F(Themes, ANumberOutsideTheThemesChangesNoColourButStillRecolours) {
  config_color_style_is = 4;
  LoadOmbreluxColorProfil();
  // 6 is just past the last theme, -1 just below the first, and 99 far outside.
  for (int bad : {6, -1, 99}) {
    config_color_style_is = bad;
    // Theme 4 has already made this renderer green. Turning it blue before each load means the
    // green found afterwards can only come from a new recolouring.
    petitchiffre.SetColor(Rgba::BLUE);
    LoadOmbreluxColorProfil();
    EXPECT_TRUE(same_colour(CouleurLigne, Rgba(0, 1, 0))) << bad;
    EXPECT_TRUE(same_colour(petitchiffre.color, Rgba(0, 1, 0))) << bad;
  }
}

TEST_F(Themes, SixteenRenderersFollowTheThemeAndEightKeepTheirLoadingColour) {
  // Theme 1 has black lines, so a renderer that follows the theme can be told from one that kept
  // the white it was loaded with.
  config_color_style_is = 1;
  LoadOmbreluxColorProfil();
  // Holds the address of the live renderer, so the check reads its present colour; the name
  // identifies the row in a failure.
  struct Follows { const gfx::TextRenderer* r; Rgba colour; const char* name; };
  const Follows follow[] = {
      {&doom, CouleurNoir, "doom"},           {&petitchiffre, CouleurNoir, "petitchiffre"},
      {&neuroTitle, CouleurNoir, "neuroTitle"}, {&doomrouge, Rgba(1, 0, 0), "doomrouge"},
      {&circuitlevel, CouleurNoir, "circuitlevel"}, {&petitchiffrenoir, CouleurGrisClair, "petitchiffrenoir"},
      {&petitdoomInspekt, CouleurGrisAnthracite, "petitdoomInspekt"},
      {&circuitfaderlevel, CouleurGrisAnthracite, "circuitfaderlevel"},
      // Loaded in theme 0 and never recoloured:
      {&minichiffre, Rgba(1, 1, 1), "minichiffre"},   {&axaxax12, Rgba(1, 1, 1), "axaxax12"},
      {&minichiffregris, Rgba(1, 1, 1, 0.7f), "minichiffregris"},
      {&petitpetitchiffregris, Rgba(1, 1, 1, 0.7f), "petitpetitchiffregris"},
      {&minichiffrenoir, CouleurNoir, "minichiffrenoir"}, {&petitdoomrouge, Rgba(1, 0, 0), "petitdoomrouge"},
  };
  for (const Follows& f : follow) EXPECT_TRUE(same_colour(f.r->color, f.colour)) << f.name;
  // What is printed carries the renderer's colour.
  petitchiffre.Print("black", 1, 2);
  // Drawn under the same theme as the black text, so the two recorded colours differ only through
  // their renderers.
  minichiffre.Print("white", 1, 2);
  EXPECT_TRUE(same_colour(gfx::find_text(drawn(), "black")->color, CouleurNoir));
  EXPECT_TRUE(same_colour(gfx::find_text(drawn(), "white")->color, Rgba(1, 1, 1)));
}

TEST_F(Themes, RenderersHaveTheirSizesAndLoadingStopsAtTheFirstMissingFile) {
  struct Size { const gfx::TextRenderer* r; int size; };
  for (const Size& s : {Size{&doom, 25}, Size{&minidoomblanc, 8}, Size{&axaxax12, 12}, Size{&neuro, 20},
                        Size{&petitpetitchiffregris, 9}, Size{&neuroTitle, 70}}) {
    EXPECT_TRUE(s.r->IsValid());
    EXPECT_EQ(s.r->size, s.size);
  }
  // The same word is measured at sizes 70 and 20, so the size must reach the text metrics and not
  // just the size field.
  EXPECT_GT(neuroTitle.Width("OMBRELUX"), neuro.Width("OMBRELUX"));

  // present counts the files linked, in link order. With 2, doom and prototype are there: loading
  // passes doom, then stops at axaxax before it reaches prototype. With 3, only neuropol is
  // missing.
  struct Missing { int present; const char* message; };
  // Files are linked in the order doom, prototype, axaxax, neuropol; loading goes doom,
  // axaxax, prototype, neuropol.
  const Missing cases[] = {{0, "Couldn't load Fonts/doom.ttf!"},
                           {2, "Couldn't load Fonts/axaxax.ttf!"},
                           {3, "Couldn't load Fonts/neuropol.ttf!"}};
  for (const Missing& m : cases) {
    // Emptied for each case, so a message left by the previous failure cannot satisfy the
    // comparison.
    char error[128] = "";
    const std::string folder = uitest::font_folder(m.present).string() + "/";
    EXPECT_FALSE(load_fonts_from(folder.c_str(), error, sizeof error));
    EXPECT_STREQ(error, m.message);
  }
  // Leave every renderer loaded for the other tests.
  char error[128] = "";
  ASSERT_TRUE(load_fonts_from((uitest::font_folder().string() + "/").c_str(), error, sizeof error));
}

} // namespace
