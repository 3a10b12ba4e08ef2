// The bangers and audio folder sections, and the printed vocabulary of banger events.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/effects.h"
#include "core/tables/media.h"

namespace {
using lines = std::vector<std::string>;

// The rows sit on the edges of the label lists and just past them. A family or action outside its
// list must come back as a dash, as for family 19 or for action 38 of family 1, whose neighbour 37
// still has a label.
TEST(PdfBangerLabels, FamiliesAndActionsByNumberAndOutsideTheLists) {
    struct row {
        int family, action;
        const char* family_label;
        const char* action_label;
    };
    // In family 2 the actions 5 to 20 print channels 0 to 15, the action less 5, and both ends are
    // tested. A bad action leaves the family label intact, as in the row 5, -1.
    for (const row& r : {row{1, 0, "Faders", "Lock"},
                         row{1, 37, "Faders", "Damper Mode"},
                         row{1, 38, "Faders", "-"},
                         row{2, 5, "Send Midi", "Ctrl-Change Ch:0"},
                         row{2, 20, "Send Midi", "Ctrl-Change Ch:15"},
                         row{2, 21, "Send Midi", "Set Faders/Sp Out"},
                         row{2, 30, "Send Midi", "-"},
                         row{11, 11, "SetChannel", "FromTo Macro4 ON"},
                         row{11, 12, "SetChannel", "FromTo Macro1 OFF"},
                         row{13, 1, "MidiMute", "GrandMaster"},
                         row{14, 3, "GridPlayer", "4-Load&Play"},
                         row{14, 4, "GridPlayer", "1-Stop&Load"},
                         row{14, 23, "GridPlayer", "Clear Grid in GPL !!!"},
                         row{16, 25, "Emulate Kbd", "Kbd Z"},
                         row{16, 37, "Emulate Kbd", "Kbd 9"},
                         row{16, 52, "Emulate Kbd", "Kbd F12"},
                         row{16, 62, "Emulate Kbd", "Kbd Arrow DEL"},
                         row{18, 2, "Echo", "S.ChanMode "},
                         row{18, 25, "Echo", "E.ClearEcho"},
                         row{19, 0, "-", "-"},
                         row{-1, 0, "-", "-"},
                         row{5, -1, "AudioPlayers", "-"},
                         row{4, 99, "Alarm", "Au feu"}}) {
        EXPECT_EQ(pdf_banger_family_label(r.family), r.family_label) << r.family << " " << r.action;
        // The third argument goes into every call, but only the row of family 4 expects it back,
        // and there even action 99 does not turn it into a dash.
        EXPECT_EQ(pdf_banger_action_label(r.family, r.action, "Au feu"), r.action_label)
            << r.family << " " << r.action;
    }
}

TEST_F(PdfShow, BangersPrintTheirNonEmptyEventsInFivePieces) {
    specify_who_to_save_PDF[5] = true;
    // Type 0 marks an empty event, so after this only the two events typed below can print.
    std::memset(bangers_type, 0, sizeof bangers_type);
    std::strcpy(bangers_name[2], "Orage");
    // The alarm text is held per banger, not per event; it becomes the action label of the event
    // of type 4.
    std::strcpy(string_alarm[2], "Sortie");
    bangers_type[2][0] = 13; // banger 3, events 1 and 4
    bangers_action[2][0] = 1;
    bangers_params[2][0][0] = 7;
    bangers_params[2][0][1] = -2;
    // 1.25 lies exactly between two one-decimal values and is expected as 1.2, not 1.3.
    bangers_delay[2][0] = 1.25f;
    bangers_type[2][3] = 4;
    print();
    EXPECT_EQ(texts_after("Banger"), (lines{"Banger 3 / Orage", "Event 1 : MidiMute", "GrandMaster",
                                            "Val 1: 7", "Val 2: -2", "delay: 1.2", "Event 4 : Alarm",
                                            "Sortie", "Val 1: 0", "Val 2: 0", "delay: 0.0", "page 1"}));
    const pdf_mark* first = rec.find_text("Event 1 : MidiMute");
    const pdf_mark* fourth = rec.find_text("Event 4 : Alarm");
    // Events 2 and 3 are empty and must leave no gap. Heights count up from the bottom of the
    // page, so the next line is 12 lower.
    EXPECT_NEAR(fourth->y, first->y - 12, 0.01); // consecutive lines
    EXPECT_FLOAT_EQ(rec.find_text("GrandMaster")->x, 220);
    EXPECT_FLOAT_EQ(rec.find_text("delay: 1.2")->x, 500);
}

TEST_F(PdfShow, AudioFolderListsNamedFilesWithTheirCuesInSeconds) {
    specify_who_to_save_PDF[6] = true;
    std::memset(list_audio_files, 0, sizeof list_audio_files);
    std::memset(audiofile_cue_in_out_pos, 0, sizeof audiofile_cue_in_out_pos);
    std::strcpy(audio_folder, "demo");
    std::strcpy(list_audio_files[1], "pluie.wav");
    std::strcpy(list_audio_files[3], "vent.ogg");
    // Cues are held in samples, in first and out second: 44100 prints as 1.0 second. The file in
    // slot 1 has both cues at zero and prints without the cue part.
    audiofile_cue_in_out_pos[3][0] = 44100;
    // Slot 127 has a name, yet the expected list ends with slot 3: the listing must stop before
    // this slot.
    std::strcpy(list_audio_files[127], "never.wav");
    print();
    EXPECT_EQ(texts_after("Audio folder"), (lines{"Content of /audio/demo", "-1 : pluie.wav",
                                                  "-3 : vent.ogg  |  CueIn: 1.0 CueOut: 0.0", "page 1"}));
}
} // namespace
