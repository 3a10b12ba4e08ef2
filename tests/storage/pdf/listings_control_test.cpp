// The MIDI control names and assignment lines, the Arduino and the remote settings sections.
#include "tests/storage/pdf/pdf_fixture.h"

#include <algorithm>

#include "core/tables/control.h"
#include "core/tables/remote.h"
#include "storage/pdf/midi_names.h"

namespace {
using lines = std::vector<std::string>;

// Needs no show, since the names come from the generator alone. The chosen ids sit at the edges of
// named runs: 1469 is the last banger and 1470 is empty, and 1048 to 1111 are the 8 * 8 grid
// positions.
TEST(PdfMidiNames, NamedIdsAndTheirCount) {
    generate_list_midi_for_pdf();
    struct row {
        int id;
        const char* name;
    };
    for (const row& r :
         {row{0, "Level"}, row{47, "Level"}, row{144, ""}, row{491, "Stage Fader"}, row{605, "Lock Preset 0"},
          row{616, " 1 LEVEL"}, row{736, "Bang 2"}, row{793, "NOTHING FREE"}, row{1048, "Grid L.1, Pos 1"},
          row{1111, "Grid L.8, Pos 8"}, row{1469, "Banger N°127"}, row{1470, ""},
          row{1622, "Relativ Preset 8"}, row{1830, "Arduino analog in 0 ON/OFF"},
          row{1900, "MidiClock Speed_6"}, row{2103, "Damper Delta"}, row{2104, ""}, row{3071, ""}})
        EXPECT_STREQ(list_midi_affect[r.id], r.name) << r.id;
    int named = 0;
    for (const auto& name : list_midi_affect)
        named += name[0] != '\0';
    // The total guards the ids that are not checked one by one: a name lost or added anywhere
    // changes it.
    EXPECT_EQ(named, 1965);
    char before[sizeof list_midi_affect];
    std::memcpy(before, list_midi_affect, sizeof before);
    generate_list_midi_for_pdf();
    // Generating again must leave the same bytes, so the section can refill the table for each
    // print without text piling up.
    EXPECT_EQ(std::memcmp(before, list_midi_affect, sizeof before), 0);
}

TEST_F(PdfShow, MidiAssignmentsPrintAssignedControlsUnderEveryGroupTitle) {
    specify_who_to_save_PDF[22] = true;
    // Channel 999 marks a control as unassigned. Zero would not do, because channel 0 is a real
    // assignment and would be printed.
    for (int id = 0; id < NB_MIDI_CONTROLS; id++)
        miditable[1][id] = 999;
    // The first index of miditable picks the kind of value: 0 for the message type, 1 for the
    // channel and 2 for the pitch.
    const auto assign = [](int id, int type, int channel, int pitch) {
        miditable[0][id] = type;
        miditable[1][id] = channel;
        miditable[2][id] = pitch;
    };
    assign(615, 4, 0, 7);  // channel 0 is printed
    assign(49, 1, 2, 60);  // fader 2's dock -
    assign(747, 3, 1, 1);  // type 3: "-"; twice in FUNCTIONS
    assign(2200, 0, 5, 5); // no name, and in no group
    // Its channel is still 999 from the loop above, and the type alone does not make it an
    // assignment.
    miditable[0][616] = 1; // a type but no channel: nothing
    print();
    const lines after = texts_after("MIDI AFFECTATIONS");
    ASSERT_GE(after.size(), 6u);
    // The titles of groups without any assigned control are printed as well, such as "FADER 1"
    // here.
    EXPECT_EQ(lines(after.begin(), after.begin() + 6),
              (lines{"GRAND MASTER", " Grand Master level: Ctrl Change Chan 0 Pitch 7 \n", "MOVE FADER SPACE",
                     "FADER 1", "FADER 2", " Dock -: Key On Chan 2 Pitch 60 \n"}));
    // Control 747 is listed in two places of the section, so its single assignment gives two
    // lines.
    EXPECT_EQ(std::count(after.begin(), after.end(), " Call Name window: - Chan 1 Pitch 1 \n"), 2);
    EXPECT_FLOAT_EQ(rec.find_text(" Dock -: Key On Chan 2 Pitch 60 \n")->x, 120);
    for (const char* title : {"FADER 48", "MINIFADERS", "AUDIO PLAYERS", "ECHO WINDOW"})
        EXPECT_NE(rec.find_text(title), nullptr) << title;

    rec = pdf_recorder{};
    pdf_document d(rec);
    d.first_page("t", "v");
    generate_list_midi_for_pdf();
    // Control 2200 belongs to no group, so the section never reaches it and it is printed
    // directly. Its empty name leaves just the colon before the message type, where type 0 reads
    // "Note".
    print_midi_command(d, 2200);
    EXPECT_EQ(rec.texts().back(), " : Note Chan 5 Pitch 5 \n");
}

// The limits are last indexes, not counts: 6 lists pins up to 6 and 2 lists analog inputs 0 to 2.
// Pins 0 and 1 have a type here but are left out.
TEST_F(PdfShow, ArduinoListsPinsFromTwoAndTheAnalogInputs) {
    specify_who_to_save_PDF[21] = true;
    arduino_com0 = 4;
    arduino_baud_rate0 = 9600;
    ARDUINO_RATE = 20;
    arduino_max_digital = 6;
    arduino_max_analog = 2;
    // From pin 2 on the types are 0 for unused, 1 for input twice, 2 for output and 3 for PWM,
    // matching the five lines expected below.
    const int types[7] = {1, 1, 0, 1, 1, 2, 3};
    std::memcpy(arduino_digital_type, types, sizeof types);
    arduino_digital_function_input[3][0] = 0;
    arduino_digital_function_input[4][0] = 20;
    arduino_digital_function_input[4][1] = 64;
    arduino_digital_function_output[5][0] = 1;
    arduino_digital_function_output[5][1] = 12;
    arduino_digital_function_output[6][0] = 0;
    // Function 1 counts its fader from zero, so 0 prints as "Fader 1", while function 22 prints
    // its number 3 as stored. The unknown 99 falls back to "-".
    const int analog[3] = {1, 22, 99};
    std::memcpy(arduino_analog_function_input, analog, sizeof analog);
    arduino_analog_attribution_input[0] = 0;
    arduino_analog_attribution_input[1] = 3;
    print();
    EXPECT_EQ(texts_after("ARDUINO"),
              (lines{"Settings:", "Device on COM: 4 - BaudRate: 9600 - Request Rate: 20",
                     "Parameters: ", "Last I/O: 6 Last ANALOG: 2", "I/O affectation:", "2: -", "3: Input-",
                     "4: InputAs Key-On CH2 Pitch 64", "5:OutputChannel 12 >10", "6:PWM-",
                     "Analog affectation:", "Fader 1 Level", "As CC CH10 Picth 3", "-", "page 1"}));
    // The last pin now lies below the first one listed, so the heading is followed directly by the
    // analog part.
    arduino_max_digital = 1;
    rec = pdf_recorder{};
    print();
    EXPECT_EQ(texts_after("I/O affectation:").front(), "Analog affectation:");
}

TEST_F(PdfShow, RemoteSettingsStartANewPageOnlyPastLineTwenty) {
    std::strcpy(IP_Stylopad, "127.0.0.1");
    std::strcpy(specified_SP_ip, "127.0.0.2");
    serveurport_Remoxa = 6661;
    clientport_Remoxa = 6662;
    nbre_d_envois_de_l_info = 3;
    surface_type = 1;
    for (const int line : {20, 21}) {
        rec = pdf_recorder{};
        pdf_document d(rec);
        d.first_page("t", "v");
        d.cmptline_pdf = line;
        print_pdf_remote(d);
        EXPECT_EQ(rec.find_text("Stylopad-Remoxa Interface Builder")->page, line > 20 ? 2 : 1) << line;
    }
    const lines after = texts_after("Stylopad-Remoxa Interface Builder");
    ASSERT_GE(after.size(), 7u);
    EXPECT_EQ(
        lines(after.begin(), after.begin() + 7),
        (lines{"Remoxa-Stylopad parameters:", "Ombrelux use adapter: 127.0.0.1",
               "iOS device network adress is: 127.0.0.2", "UDP PORTS: Server (IN) : 6661 Client (OUT): 6662",
               "Data sending iteration: 3", "Working space: iPad", "Remoxa preset 1"}));
    EXPECT_NE(rec.find_text("Remoxa preset 8"), nullptr);
}

// Page index 0 holds the interesting elements, index 1 a negative count and index 7 the landscape
// orientation. The rest are empty and must give a title and a page number only.
TEST_F(PdfShow, RemotePagesDrawTheSurfaceToScaleAndListTheElements) {
    surface_type = 0;
    for (int p = 0; p < NB_REMOTE_PAGES; p++) {
        Remoxa_preset_orientation[p] = p == 7 ? 1 : 0;
        Remoxa_nbre_de_sliders[p] = Remoxa_nbre_de_boutons[p] = Remoxa_nbre_de_strings[p] = 0;
        Remoxa_nbre_de_tracking_zone[p] = 0;
    }
    Remoxa_nbre_de_sliders[0] = 3;
    // Elements are numbered from 1, so the first pair is a filler. The third slider's x equals the
    // surface width of 160, which puts it just outside.
    const int sliders[4][2] = {{0, 0}, {10, 20}, {10, 20}, {160, 0}}; // the third lies off the surface
    std::memcpy(Remoxa_pos_slider[0], sliders, sizeof sliders);
    for (int s = 1; s <= 3; s++)
        ratio_Remoxa_slider[0][s] = 2;
    Remoxa_orientation_slider[0][1] = false;
    Remoxa_orientation_slider[0][2] = true;
    Remoxa_affectation_slider_type_is[0][1] = 1;
    Remoxa_affectation_slider_value_is[0][1] = 7;
    Remoxa_affectation_slider_type_is[0][2] = 9;
    Remoxa_affectation_slider_type_is[0][3] = 4;
    Remoxa_nbre_de_boutons[0] = 2;
    Remoxa_affectation_bouton_type_is[0][1] = 0;
    Remoxa_affectation_bouton_type_is[0][2] = 3;
    Remoxa_affectation_bouton_action_is[0][2] = 2;
    Remoxa_nbre_de_strings[0] = 1;
    Remoxa_affectation_string_type_is[0][1] = 0;
    // Far more zones than there are slots: the list must stop at "TrackingZone 7".
    Remoxa_nbre_de_tracking_zone[0] = 200; // held to the slots
    // A negative count must list nothing, so "Remoxa preset 2" is followed at once by "page 2".
    Remoxa_nbre_de_boutons[1] = -5;
    pdf_document d(rec);
    d.first_page("t", "v");
    for (int p = 0; p < NB_REMOTE_PAGES; p++)
        draw_pdf_Remoxa_preset(d, p);
    std::vector<const pdf_mark*> rects;
    // Keeps the drawing order, so index 0 is the page outline, 1 the surface, and 2 and 3 the two
    // sliders that fit.
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::rect && m.page == 1) rects.push_back(&m);
    ASSERT_GE(rects.size(), 4u);
    const pdf_mark& surface = *rects[1]; // after the first page's frame
    EXPECT_EQ(std::vector<float>({surface.x, surface.x2, surface.y2}), std::vector<float>({40, 160, 240}));
    EXPECT_EQ(surface.fill, (pdf_colour{1, 1, 1}));
    EXPECT_EQ(surface.stroke, (pdf_colour{1, 0, 0}));
    // Element positions count downwards from the surface's top edge, but a rectangle's y is its
    // lower edge. The upright slider therefore lies at top - 20 - 128, and its x is 40 + 10.
    const float top = surface.y + 240;
    EXPECT_EQ(std::vector<float>({rects[2]->x, rects[2]->y, rects[2]->x2, rects[2]->y2}),
              std::vector<float>({50, top - 20 - 128, 16, 128}));
    EXPECT_EQ(std::vector<float>({rects[3]->x, rects[3]->y, rects[3]->x2, rects[3]->y2}),
              std::vector<float>({50, top - 20 - 16, 128, 16}));
    // The slider off the surface is not drawn, yet it keeps its line in the list further down.
    EXPECT_EQ(rec.find_text("Sld.3"), nullptr);
    const pdf_mark* title = rec.find_text("Remoxa preset 1");
    const pdf_mark* first = rec.find_text("Slider 1 = Fader Level: 7");
    ASSERT_TRUE(title && first);
    // At 12 points a line the list begins 26 lines, or 312 points, below the title, which leaves
    // room for the surface.
    EXPECT_NEAR(first->y, title->y - 12 * (2 + 1 + 23),
                0.01); // the title's two lines, the next, then 23 down
    EXPECT_EQ(first->size, 6);
    // Type 9 is unknown for a slider and prints as "-". Button type 3 with action 2 reads
    // "Sequences: GO BACK".
    EXPECT_EQ(texts_after("Slider 1 = Fader Level: 7"), (lines{"Slider 2 = -",
                                                               "Slider 3 = GrandMaster",
                                                               "Button 1 = --",
                                                               "Button 2 = Sequences: GO BACK",
                                                               "String 1 = --",
                                                               "TrackingZone 1 = -",
                                                               "TrackingZone 2 = -",
                                                               "TrackingZone 3 = -",
                                                               "TrackingZone 4 = -",
                                                               "TrackingZone 5 = -",
                                                               "TrackingZone 6 = -",
                                                               "TrackingZone 7 = -",
                                                               "page 1",
                                                               "Remoxa preset 2",
                                                               "page 2",
                                                               "Remoxa preset 3",
                                                               "page 3",
                                                               "Remoxa preset 4",
                                                               "page 4",
                                                               "Remoxa preset 5",
                                                               "page 5",
                                                               "Remoxa preset 6",
                                                               "page 6",
                                                               "Remoxa preset 7",
                                                               "page 7",
                                                               "Remoxa preset 8",
                                                               "page 8"}));
    // The list's 6-point text must not carry over to the page number.
    EXPECT_EQ(rec.find_text("page 1")->size, 10);
    // Width and height are globals set for each page drawn, so after the loop they hold the values
    // of the last one, swapped against the 160 by 240 of an upright page.
    EXPECT_EQ(L_tablier_Remoxa, 240); // page 8 is landscape
    EXPECT_EQ(H_tablier_Remoxa, 160);
}
} // namespace
