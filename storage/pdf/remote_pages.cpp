// PDF pages of the remote's eight pages: the surface to scale with every element outlined and
// labelled, then what each element is assigned to.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <algorithm>
#include <string>

#include "core/tables/remote.h"
#include "storage/pdf/printers.h"

namespace {
// Draws one page of the remote as a scaled surface with outlined elements, then lists what each
// element is assigned to. The helpers turn stored type, action and value numbers into words
// through tables indexed by those numbers, with "-" for a number outside its table.
// draw_pdf_Remoxa_preset sets the surface size first, then fixes the top edge from which each
// element is placed. The element counts are limited once and serve both the drawing and the
// listing, so the numbers in the two agree.
constexpr float SURFACE_X = 40;
constexpr pdf_colour BLACK{0, 0, 0}, WHITE{1, 1, 1}, RED{1, 0, 0};

// N comes from the table itself, so a longer table needs no other change. The value is passed to
// each format, and those without %d ignore it.
template <size_t N> std::string label(const char* const (&texts)[N], int i, int value) {
    return i >= 0 && i < static_cast<int>(N) && texts[i] ? pdf_format(texts[i], value) : "-";
}

// Kind 1 with value 12 gives "Fader Level: 12"; kind 4 ignores the value, and kind 7 is past the
// end and gives "-".
std::string slider_text(int kind, int value) {
    static constexpr const char* kinds[] = {
        "-",           "Fader Level: %d", "Fader Speed: %d", "Sequences: %d",
        "GrandMaster", "Level Wheel",     "Mover Params %d"};
    return label(kinds, kind, value);
}

// The family picks both the prefix and the table that the action indexes: family 1, action 1,
// value 5 gives "Faders: UP 5". Family 0 or an unknown one gives "--", one dash for the prefix and
// one for the action.
std::string button_text(int family, int action, int value) {
    static constexpr const char* families[] = {
        "-", "Faders: ", "MiniFaders: ", "Sequences: ", "Emulate Kbd: ", "Bangers:", "Remoxa navigation: "};
    static constexpr const char* faders[] = {"-",
                                             "UP %d",
                                             "DOWN %d",
                                             "SAW %d",
                                             "ToPREVDock %d",
                                             "ToNEXTDock %d",
                                             "Up/Down %d",
                                             "LOCK %d",
                                             "FLASH %d",
                                             "L/Unloop dock %d",
                                             "L/Unloop all %d",
                                             "Play embedded %d",
                                             "Seek embedded %d",
                                             "Loop embedded %d"};
    // The positions are the stored action numbers and differ from those of the faders: action 11
    // is "Dock -" here but "Play embedded" there. An entry inserted in the middle would relabel
    // all that follow.
    static constexpr const char* minifaders[] = {"-",
                                                 "UP",
                                                 "DOWN",
                                                 "SAW",
                                                 "ToPREVDock",
                                                 "ToNEXTDock",
                                                 "Up/Down",
                                                 "LOCK",
                                                 "FLASH",
                                                 "L/Unloop dock",
                                                 "L/Unloop all",
                                                 "Dock -",
                                                 "Dock +",
                                                 "Play embedded",
                                                 "All at 0",
                                                 "SetPos",
                                                 "Select MF %d",
                                                 "UnSelect All MF",
                                                 "Select All MF",
                                                 "Select MF Pst %d",
                                                 "Select Lock %d"};
    static constexpr const char* sequences[] = {"-",       "GO",       "GO BACK",  "JUMP", "STAGE -",
                                                "STAGE +", "PRESET -", "PRESET +", "GOTO"};
    // Unlike the other action tables, this one has no "-" at 0: action 0 is the key "0". F11
    // follows F4 directly, at 30 and 29.
    static constexpr const char* keys[] = {
        "0",     "1",     "2",   "3",   "4",   "5",   "6",    "7",   "8",     "9",   ".",  "PLUS",
        "MINUS", "ALL",   "INV", "TAB", "ESC", "ENT", "/100", "/0",  "BCKSP", "DEL", "UP", "DOWN",
        "LEFT",  "RIGHT", "F1",  "F2",  "F3",  "F4",  "F11",  "F12", "SHFT",  "CTRL"};
    static constexpr const char* bangers[] = {"-", "Bang Solo %d"};
    static constexpr const char* navigation[] = {
        "-", "Page -", "Page +", "Page Num: %d", "Refresh Page", "Page Orientation"};
    std::string text = label(families, family, value);
    switch (family) {
    case 1: return text + label(faders, action, value);
    case 2: return text + label(minifaders, action, value);
    case 3: return text + label(sequences, action, value);
    case 4: return text + label(keys, action, value);
    case 5: return text + label(bangers, action, value);
    case 6: return text + label(navigation, action, value);
    default: return text + "-";
    }
}

// The item is looked up in the table of its kind: kind 1, item 3 gives "Feedback:DIM.". No entry
// holds a %d, so 0 is passed as the value.
std::string string_text(int kind, int item) {
    static constexpr const char* kinds[] = {"-", "Feedback:", "Sequences:"};
    static constexpr const char* feedback[] = {"-", "Input", "Last CH.", "DIM.", "Last Order", "Confirm"};
    static constexpr const char* sequences[] = {"-", "Stage", "Preset", "Mem. Before 1", "Mem. After 1"};
    const std::string text = label(kinds, kind, 0);
    if (kind == 1) return text + label(feedback, item, 0);
    if (kind == 2) return text + label(sequences, item, 0);
    return text + "-";
}

// Landscape swaps the two sides of the portrait size, and only orientation 1 counts as landscape.
// A surface_type other than 0 or 1 leaves the current size as it is.
void set_surface_size(int p) {
    const bool landscape = Remoxa_preset_orientation[p] == 1;
    if (surface_type == 0)
        set_remote_surface(landscape ? 240 : 160, landscape ? 160 : 240);
    else if (surface_type == 1)
        set_remote_surface(landscape ? 512 : 384, landscape ? 384 : 512);
}

// Elements are numbered from 1, so slot 0 is not used and the highest number is slots - 1: with 10
// slots, a stored 12 gives 9 and a negative count gives 0.
int count(int n, int slots) { return std::clamp(n, 0, slots - 1); }
// A size factor as drawn: the builder's are small; a stored one out of reason stays drawable.
int factor(int r) { return std::clamp(r, 0, 1000); }

// The outline and label of one element at (x, y) from the surface's top-left, when on the surface.
void element(pdf_document& d, float top, const int (&pos)[2], int w, int h, const std::string& name) {
    // Only the element's top-left corner is tested, so one that starts inside may still run over
    // the right or bottom edge.
    if (pos[0] >= L_tablier_Remoxa || pos[1] >= H_tablier_Remoxa) return;
    // Positions count down from the surface's top while the page counts up, and rect wants the
    // lower corner: top 700, position 100 and height 50 give a bottom of 550.
    const float x = SURFACE_X + pos[0], bottom = top - pos[1] - h;
    d.page.rect(x, bottom, w, h, pdf_paint::stroke);
    d.draw_info(x, bottom + 15, name);
}

// Expects font size 6 to be set already, and leaves it so for the next line.
void listing_line(pdf_document& d, const std::string& text) {
    d.draw_info(100, d.line_y(), text);
    d.advance();
    // The page test runs at size 10 so that anything it prints at a page's end has the document's
    // size; 6 is then restored for the listing.
    d.page.font(10);
    d.verification_fin_de_page();
    d.page.font(6);
}
} // namespace

// p counts from 0, while the title shows p + 1. A page outside the table draws nothing and forces
// no page break.
void draw_pdf_Remoxa_preset(pdf_document& d, int p) {
    if (p < 0 || p >= NB_REMOTE_PAGES) return;
    d.advance(5);
    d.page.font(10);
    d.page.stroke_colour({0, 0.6f, 0.8f});
    d.draw_title(50, d.line_y(), pdf_format("Remoxa preset %d", p + 1));
    d.advance();
    // Must come before the surface's rectangle and the elements, which all use the surface's width
    // and height.
    set_surface_size(p);
    const float top = d.line_y();
    d.page.fill_colour(WHITE);
    d.page.stroke_colour(RED);
    d.page.rect(SURFACE_X, top - H_tablier_Remoxa, L_tablier_Remoxa, H_tablier_Remoxa,
                pdf_paint::fill_and_stroke);
    // Text is drawn in the fill colour, so without this the labels would be white on the white
    // surface.
    d.page.fill_colour(BLACK);
    d.page.stroke_colour(BLACK);
    d.page.font(6);
    const int sliders = count(Remoxa_nbre_de_sliders[p], REMOTE_SLIDER_SLOTS);
    const int buttons = count(Remoxa_nbre_de_boutons[p], REMOTE_BUTTON_SLOTS);
    const int strings = count(Remoxa_nbre_de_strings[p], REMOTE_STRING_SLOTS);
    const int zones = count(Remoxa_nbre_de_tracking_zone[p], REMOTE_ZONE_SLOTS);
    for (int s = 1; s <= sliders; s++) {
        const int r = factor(ratio_Remoxa_slider[p][s]);
        // The factor counts in halves: 2 draws the base size, 3 one and a half times it.
        // Multiplying first keeps the half: a base of 50 with r = 3 gives 75, where r / 2 first
        // would give 50.
        const int across = RemoxaSlidersizeX * r / 2, along = RemoxaSlidersizeY * r / 2;
        const bool horizontal = Remoxa_orientation_slider[p][s];
        // A horizontal slider is the same shape with its two sides exchanged.
        element(d, top, Remoxa_pos_slider[p][s], horizontal ? along : across, horizontal ? across : along,
                pdf_format("Sld.%d", s));
    }
    for (int b = 1; b <= buttons; b++) {
        const int size = largueur_bouton * factor(ratio_Remoxa_button[p][b]) / 2;
        element(d, top, Remoxa_pos_bouton[p][b], size, size, pdf_format("Bt.%d", b));
    }
    for (int s = 1; s <= strings; s++) {
        const int r = factor(ratio_Remoxa_string[p][s]);
        element(d, top, Remoxa_pos_string[p][s], largeur_string * r / 2, hauteur_string * r / 2,
                pdf_format("Str.%d", s));
    }
    for (int z = 1; z <= zones; z++) {
        const int size = largeur_trackzone * factor(ratio_Remoxa_trackzone[p][z]) / 2;
        element(d, top, Remoxa_pos_trackzone[p][z], size, size, pdf_format("TrckZ.%d", z));
    }
    // Drawing the surface's rectangle did not move the counter, so it is moved here by the
    // surface's height: 160 gives 13 + 2 = 15 and 512 gives 42 + 2 = 44.
    d.advance(H_tablier_Remoxa / 12 + 2);
    d.advance();

    // Slider s here is the outline labelled "Sld.s" above. An element placed off the surface has
    // no outline but is still listed.
    for (int s = 1; s <= sliders; s++)
        listing_line(d,
                     pdf_format("Slider %d = ", s) + slider_text(Remoxa_affectation_slider_type_is[p][s],
                                                                 Remoxa_affectation_slider_value_is[p][s]));
    for (int b = 1; b <= buttons; b++)
        listing_line(d,
                     pdf_format("Button %d = ", b) + button_text(Remoxa_affectation_bouton_type_is[p][b],
                                                                 Remoxa_affectation_bouton_action_is[p][b],
                                                                 Remoxa_affectation_bouton_value_is[p][b]));
    d.advance();
    for (int s = 1; s <= strings; s++)
        listing_line(d,
                     pdf_format("String %d = ", s) + string_text(Remoxa_affectation_string_type_is[p][s],
                                                                 Remoxa_affectation_string_action_is[p][s]));
    d.advance();
    // Only type 1 has a text, so a zone of type 1 assigned to 4 reads "Mover 4"; with another type
    // the stored assignment is not shown.
    for (int z = 1; z <= zones; z++)
        listing_line(d, pdf_format("TrackingZone %d = ", z) +
                            (Remoxa_trackzone_type_is[p][z] == 1
                                 ? pdf_format("Mover %d", Remoxa_trackzone_affectation_is[p][z])
                                 : std::string("-")));
    d.page.font(10); // the page number in the document's size, not the listing's
    d.saut_de_page();
}
