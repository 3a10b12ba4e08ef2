// The confirmed operations, one row per request flag in question order: the question written
// from the parameters as they are when painted, and the operation that reads them again at OK.
// Every index a row hands to an owner is checked against the owner's table first: out of range
// runs nothing and says so on the status line. Runs where the confirmation is served (main
// thread for OK and expert mode, fast input tick for Enter), one request at a time.
#include "commands/confirmed_operations.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "channels/channel_views.h"
#include "platform/window/window.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "channels/wizard.h"
#include "core/patch.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "core/tables/dmx.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/colour.h"
#include "faders/docks.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "windows/storage/save_window.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "windows/shell/window_stack.h"

namespace {

// The attribute makes the compiler check each question's arguments against its format, which is
// argument 1, with the values starting at argument 2. It sits on a separate declaration because
// GCC does not accept it in this place on a definition.
void ask(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ask(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // A question longer than the buffer is cut and still terminated. The sizeof relies on
    // string_confirmation being an array; with a pointer it would give the pointer's size.
    std::vsnprintf(string_confirmation, sizeof string_confirmation, fmt, args);
    va_end(args);
}

// ---- Parameters as the questions show them ----
int F() { return fader_selected_for_record + 1; }
// F and D are for texts, which count from 1. The operations get the 0-based globals themselves, so
// passing F() or D() to one would act on the next fader or dock.
int D() { return dock_selected_for_record + 1; }
// In blind mode the preset memory is the target, otherwise the one on stage. Rows call this once
// for the question and again at OK, so the answer follows the mode at that moment.
int stage_or_preset() { return index_blind ? position_preset : position_onstage; }
// The range test comes first, so the table of existing memories is not read outside its bounds,
// for instance with a typed number that is too high.
bool memory_exists(int m) { return memory_index_is_valid(m) && MemoiresExistantes[m]; }
// Tells whether the operator has entered something. Several rows use it to choose between the
// typed memory and a default target.
bool typed() { return numeric_postext > 0; }

// ---- Index checks before a call ----
bool index_ok(int v, int count, const char* what) {
    // v is the 0-based index while the message shows it counted from 1: with a count of 48, v = 48
    // is refused as number 49, and v = -1 as number 0.
    if (v >= 0 && v < count) return true;
    status_printf(">> %s %d does not exist", what, v + 1);
    return false;
}
bool dock_ok() {
    if (fader_selected_for_record >= 0 && fader_selected_for_record < NB_FADERS &&
        dock_selected_for_record >= 0 && dock_selected_for_record < NB_DOCKS)
        return true;
    // One message covers both numbers, whichever of them is out of range.
    status_printf(">> Fader %d Dock %d does not exist", F(), D());
    return false;
}
// A memory the row itself indexes (the memory store checks its own operations).
bool memory_ok(int m) {
    // For rows that read or write a memory table themselves. A refusal writes its own status text,
    // so the caller just returns.
    if (memory_index_is_valid(m)) return true;
    status_printf(m < 0 ? "a Mem can't be < to 0" : "a Mem can't be > to 1000");
    return false;
}
// Takes a function or a lambda and hands it the 0-based fader and dock. When dock_ok refuses, op
// is skipped but the caller goes on, so mode resets written after the call still happen.
template <typename Op> void on_dock(Op op) {
    if (dock_ok()) op(fader_selected_for_record, dock_selected_for_record);
}

// ---- Memories ----
int delete_target() { return typed() ? typed_memory_index() : stage_or_preset(); }
// Without a typed number the target comes from a search for a free memory. ask_create and the two
// create rows share this function, so question and operation look for their target in the same
// way.
int create_target() { return typed() ? typed_memory_index() : first_free_whole_memory_from_preset(); }
void ask_create() {
    const int m = create_target();
    // Existence is tested before the entry. A typed number that exists asks to over-record, a
    // typed number that is free asks to create, and an empty entry with a free target asks to add
    // to the cue list.
    if (memory_exists(m))
        ask("Sure to Over-Record Mem %s ?", memory_number(m).text);
    else if (typed())
        ask("Create Mem %s ?", memory_number(m).text);
    else
        ask("Add a Memory to CueList  ?");
}
void ask_copy() {
    // The target comes from the entry, the source from the memory marked for copying. The wording
    // depends on the target alone.
    const int t = typed_memory_index(), s = CTRLC_mem_to_copy;
    if (memory_exists(t))
        ask("! Replace Mem %s by Mem %s ?", memory_number(t).text, memory_number(s).text);
    else
        ask("Create Mem %s from Mem %s ?", memory_number(t).text, memory_number(s).text);
}
void copy_memory() {
    // Read once into t, because the reset of the entry further down would change what
    // typed_memory_index returns.
    const int t = typed_memory_index();
    // 0.0 and 999.9 are never copy targets; outside the table the store refuses with its message.
    if (t >= 1 && t <= 9998) {
        copy_mem_in(t);
        reset_numeric_entry();
    } else if (!memory_index_is_valid(t)) {
        copy_mem_in(t);
    } else {
        // Reached by indexes that are valid but outside 1..9998, the two ends of the memory table.
        // Nothing is copied in this case.
        status_printf(">>Mem %s can't be a copy target", memory_number(t).text);
    }
    // Runs after every branch, refusals included, so the preset side shows the new content if the
    // target was the memory held there.
    refresh_mem_onpreset(position_preset);
    someone_changed_in_sequences = true;
}

void ask_link(int m) {
    // An index outside the table counts as not linked, so the question can be written without
    // reading the array there. The refusal comes at OK, in toggle_link.
    const bool linked = memory_index_is_valid(m) && Links_Memoires[m];
    ask(linked ? "Unlink Mem %s ?" : "Link Mem %s ?", memory_number(m).text);
}
void toggle_link(int m, bool changes_sequence) {
    if (!memory_ok(m)) return;
    Links_Memoires[m] = !Links_Memoires[m];
    // The caller decides whether the sequence has to be told. The row for another memory in the
    // loop passes true when that memory is the one after next, mem_after_one.
    if (changes_sequence) someone_changed_in_sequences = true;
}

void ask_banger(int m) {
    ask("Affect banger %d to memory %s ?", affect_banger_number, memory_number(m).text);
}
void affect_banger(int m) {
    if (!memory_ok(m)) return;
    // The range starts at 0 and includes NB_BANGERS_FOR_MEMORIES. The number is stored as typed,
    // without the usual subtraction of 1, so 5 is kept as 5.
    if (affect_banger_number < 0 || affect_banger_number > NB_BANGERS_FOR_MEMORIES) {
        status_printf(">> Banger %d does not exist", affect_banger_number);
        return;
    }
    Banger_Memoire[m] = affect_banger_number;
    reset_numeric_entry();
    status_printf(">> Attributed banger %d to memory %s", affect_banger_number, memory_number(m).text);
}

// Gives the row a function without parameters, so the memory to resurrect is read when the
// operation runs and not when the table is built.
void resurrect() { resurrect_memory(mem_to_resurrect); }

// ---- Wizards (rows 44, 45): "CH" or "MEM" ----
void ask_wizard(const char* kind) {
    // ask returns nothing, so returning its call is a short way to leave. The From and To memories
    // matter when the wizard does not cover the whole show.
    if (wizard_amplitude_is_global) return ask("Do Wizard %s Action on ALL memories ?", kind);
    ask("Do Wizard %s from Mem %s to Mem %s ?", kind, memory_number(wizard_from_mem).text,
        memory_number(wizard_to_mem).text);
}
void run_wizard(int (*wizard)(), const char* kind) {
    wizard();
    status_printf(">> Wizard %s done", kind);
}

// ---- Freeze (row 32): a frozen channel holds its level; unfreezing gives it back to the stage ----
void freeze_selected_channels() {
    // Channels count from 1 up to and including LAST_CHANNEL, so slot 0 of the arrays is passed
    // over.
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        // The held level is the higher of sequence and faders: with 120 from the sequence and 200
        // from the faders, the channel freezes at 200. Unfreezing copies the held level into
        // bufferSaisie, so the channel continues from it.
        if (freeze_array[c] == 0)
            freeze_state[c] = bufferSequenciel[c] > bufferFaders[c] ? bufferSequenciel[c] : bufferFaders[c];
        else
            bufferSaisie[c] = freeze_state[c];
        // Flipped last, because the branch above needs the old state to tell freezing from
        // unfreezing. Selected channels are handled one by one, so a mixed selection freezes some
        // and unfreezes others.
        freeze_array[c] = freeze_array[c] ? 0 : 1;
    }
}

// ---- Lock preset clear (row 39) ----
void clear_lock_preset() {
    const int p = lock_preset_selected_for_record;
    // A refused preset returns before anything is written and leaves the clear mode on.
    if (!index_ok(p, NB_LOCK_PRESETS, "Lock Preset")) return;
    // The three per-fader tables are cleared together so that no fader keeps a lock, a remembered
    // level or a full-level mark from the old preset.
    for (int f = 0; f < NB_FADERS; f++) {
        FaderLocked_Preset[p][f] = 0;
        StateOfFaderBeforeLock_Preset[p][f] = 0;
        LockFader_is_FullLevel_Preset[p][f] = 0;
    }
    master_lock_preset[p] = 0;
    // Ends the clear mode once the preset is empty, so the next click does not clear another.
    index_main_clear = false;
}

// ---- Audio folder (row 37): one entry of audio/, never a path ----
void take_audio_folder() {
    char name[AUDIO_FOLDER_NAME_SIZE] = {};
    // Copies up to the first blank or the end of the entry: "music  " becomes "music". The array
    // starts as zeros and its last place is left alone, so the name is terminated even when the
    // entry fills it.
    for (int i = 0; i < AUDIO_FOLDER_NAME_SIZE - 1 && numeric[i] != '\0' && numeric[i] != ' '; i++)
        name[i] = numeric[i];
    if (!name_is_one_folder_entry(name, sizeof name)) { // "", "..", "/x", "a\\b" stay out
        // A refused name leaves the folder in use, the entry and the typing mode as they are, so
        // the operator can correct it.
        status_printf(">> Audio folder refused: %s", name);
        return;
    }
    // The field is blanked before the name goes in. For "music" it holds blanks throughout, then
    // the five letters, then a terminator at index 5 with blanks behind it.
    std::memset(audio_folder, ' ', AUDIO_FOLDER_NAME_SIZE - 1);
    audio_folder[AUDIO_FOLDER_NAME_SIZE - 1] = '\0';
    const size_t n = std::strlen(name);
    std::memcpy(audio_folder, name, n);
    audio_folder[n] = '\0'; // the blanks after it stay
    // The entry is cleared after its characters have been copied into name. The scan comes last,
    // as it needs the new folder name in place.
    reset_numeric_entry();
    index_type = false;
    scan_audiofolder();
}

// ---- Exports and imports (rows 27, 28): one row per file kind ----
struct FileKind {
    // Also marks whether a choice exists: a row with a null flag is one the menu number has no
    // operation for, and kind_of skips it.
    bool* flag;
    int (*run)();       // 0 done (or, in the background, started), else failed
    const char* folder; // export: listed again after a success
    const char* origin; // import: my_show_is_coming_from
    const char* done;
    const char* failed; // nullptr: the operation wrote its own error on the status line
    const char* wrong_kind;
    bool background = false; // the operation ends on its own thread: see pdf_export_finished
};
// Declared ahead because the exports table needs its address, while the callback it passes on
// reads that table.
int start_pdf_export_from_save_window();
// The position is the value of index_export_choice: 0 is ASCII and 3 is PDF. The empty rows hold
// places 1 and 2, so removing them would send choice 3 past the table.
const FileKind exports[4] = {
    {&isASCII, do_ASCII_export, "ascii", nullptr, ">>ASCII export done",
     ">>ASCII export failed: see the report", ">>This file is not an ASCII type file (.ASC) !"},
    {},
    {},
    // The PDF export writes its own error on the status line: it stays there.
    {&isPdf, start_pdf_export_from_save_window, "pdf", nullptr, ">>PDF export done", nullptr,
     ">>This file is not a pdf type file (.PDF) !", true},
};
// Uses the same choice number as the exports, but here 0 to 2 have an operation and 3 is the empty
// one.
const FileKind imports[4] = {
    {&isASCII, do_ASCII_import, nullptr, "Loaded from ASCII %s", ">>ASCII import done",
     ">>ASCII import failed: see the report", ">>This file is not an ASCII type file (.ASC) !"},
    {&isMorv, do_Morvenal_import, nullptr, "Loaded from MORV %s", ">>MORVENAL import done",
     ">>MORVENAL import failed: see the report", ">>This file is not a morvenal FOLDER !"},
    {&isAlq, do_Alq_import, nullptr, "Loaded from ASCII ALQ %s", ">>Alq import done",
     ">>Alq import failed: see the report", ">>This file is not a Strand ASCII type file (.ALQ) !"},
    {},
};
// Returns nullptr for a number outside 0..3 and for an empty row, so callers need one test for
// both. The parameter is a reference to an array of four, which makes the compiler refuse a table
// of another size.
const FileKind* kind_of(const FileKind (&kinds)[4]) {
    const int k = index_export_choice;
    return k >= 0 && k < 4 && kinds[k].flag ? &kinds[k] : nullptr;
}
void file_kind_flags_off() { isASCII = isPdf = isMorv = isAlq = false; }

// A failure is reported where the operator looks: the status line and the report window.
void report_failure(const char* status, const char* what, const char* name = importfile_name) {
    // A null status means the operation has already written its own message, which must not be
    // overwritten. The text goes through "%s" so that a percent sign in it is not read as a
    // format.
    if (status) status_printf("%s", status);
    report_printf(true, "%s %s failed", what, name);
    report_advance();
    detect_error_on_save_load();
    index_show_save_load_report = true;
    there_is_change_on_show_save_state = true;
}

// The PDF export holds the engine only a page at a time: the save window is done with it once
// it has started, and its end (on the export's thread, under the tables' lock) lists the folder
// again and says how it went.
char pdf_export_name[sizeof importfile_name];
void pdf_export_finished(int result) {
    // The row is named directly, without kind_of, because the operator may have changed the choice
    // in the window by the time the export ends.
    const FileKind& k = exports[3];
    // The failure is reported with the saved name: importfile_name was blanked by run_export once
    // the export had started, and may hold another name by now.
    if (result != 0) {
        report_failure(k.failed, "Export of", pdf_export_name);
        return;
    }
    scan_importfolder(k.folder);
    status_printf("%s", k.done);
}
int start_pdf_export_from_save_window() {
    if (!pdf_export_running()) { // else it stays the running export's, for its report
        // Copied before the start, since the callback can come at any time after it and run_export
        // blanks importfile_name when this function returns 0.
        std::memcpy(pdf_export_name, importfile_name, sizeof pdf_export_name);
        pdf_export_name[sizeof pdf_export_name - 1] = '\0';
    }
    // The result says whether the export started, not how it ended. run_export treats 0 as success
    // for the window, and pdf_export_finished deals with the outcome.
    return start_pdf_export(pdf_export_finished);
}

// Choices 1 and 2 have no export and leave the question text as it was, in step with the empty
// rows of exports.
void ask_export() {
    if (index_export_choice == 0)
        ask("Export ASCII as %s ?", importfile_name);
    else if (index_export_choice == 3)
        ask("Export pdf as %s ?", importfile_name);
}
void run_export() {
    const FileKind* k = kind_of(exports);
    if (!k) return;
    // The flag says whether the file is of the chosen kind. On a mismatch the operator gets the
    // message, and the name and the menu stay as they are.
    if (!*k->flag) {
        status_printf("%s", k->wrong_kind);
        return;
    }
    // A failure returns before the cleanup, so the file name and the menu are kept for another
    // try.
    if (k->run() != 0) {
        report_failure(k->failed, "Export of");
        return;
    }
    // A background export has just begun here, so its folder is not listed yet and "done" is not
    // announced. pdf_export_finished does both at the end.
    if (!k->background) scan_importfolder(k->folder);
    importfile_name[0] = '\0';
    string_typeexport_view[0] = '\0';
    index_menu_save = false;
    if (!k->background) status_printf("%s", k->done);
    file_kind_flags_off();
}

void ask_import() {
    switch (index_export_choice) {
    case 0: ask("Import %s as ASCII ?", importfile_name); break;
    case 1: ask("Import %s (morvenal folder)?", importfile_name); break;
    case 2: ask("Import %s  as ALQ ?", importfile_name); break;
    default: break;
    }
}
void run_import() {
    const FileKind* k = kind_of(imports);
    if (!k) return;
    // Tested before the import runs, so a file of another kind leaves the show and the report as
    // they were.
    if (!*k->flag) {
        status_printf("%s", k->wrong_kind);
        return;
    }
    // Emptied before the import, so that the lines added by an earlier save or load do not stand
    // among this one's.
    reset_save_load_report_string();
    // Each import resets the show itself once its source is read: a bad source changes nothing.
    if (k->run() != 0) {
        report_failure(k->failed, "Import of");
        return;
    }
    // origin serves as the format and holds one %s for the file name. This must happen before
    // importfile_name is blanked two statements further on, and before the text is written out.
    std::snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, k->origin, importfile_name);
    write_show_coming_from();
    importfile_name[0] = '\0';
    string_typeexport_view[0] = '\0';
    status_printf("%s", k->done);
    index_menu_save = false;
    file_kind_flags_off();
    // The report window is asked for after a successful import too, while a successful export does
    // not ask for it.
    index_show_save_load_report = true;
    there_is_change_on_show_save_state = true;
}

void save_show() {
    reset_save_load_report_string();
    save_the_show(savefile_name);
    select_every_show_part(); // the part choice served this save only
    // Blanked after save_the_show has used the name. The same goes for the part choice above,
    // which the save has to read before it is set back to every part.
    savefile_name[0] = '\0';
    index_type = false;
    index_menu_save = false;
    file_kind_flags_off();
    // The row's last member is true, so confirm() in the confirmation window adds the save window
    // again after an OK click, even though it is closed here.
    substract_a_window(WINDOW_SAVE);
}
void load_show() {
    reset_save_load_report_string();
    // A failure asks for the report but does not return: the part choice, the flags and the window
    // are reset for both results. savefile_name is kept, where save_show blanks it.
    if (load_the_show(savefile_name) != 0) { // its status line says why
        index_show_save_load_report = true;
        there_is_change_on_show_save_state = true;
    }
    select_every_show_part(); // the part choice served this load only
    index_menu_save = false;
    index_type = false;
    file_kind_flags_off();
    string_typeexport_view[0] = '\0';
    substract_a_window(WINDOW_SAVE);
}

// ---- Grid players ----
bool grid_ok(int g) { return index_ok(g, NB_GRIDS, "Grid"); }
bool step_ok(int s) { return index_ok(s, NB_GRID_STEPS, "Step"); }
void ask_grid_copy() {
    // When index_grid_tostep_or_not is false a single step is copied, otherwise the range from
    // step_grid_to_clear to from_gridstep_to. grid_copy makes the same choice.
    if (!index_grid_tostep_or_not)
        ask("Copy Grid %d Step %d in Grid %d Step %d?", grid_to_clear + 1, step_grid_to_clear + 1,
            destination_grid_for_copy + 1, destination_step_for_copy + 1);
    else
        ask("Copy Grid %d from Step %d to %d in Grid %d Step %d?", grid_to_clear + 1, step_grid_to_clear + 1,
            from_gridstep_to + 1, destination_grid_for_copy + 1, destination_step_for_copy + 1);
}
void grid_copy() {
    // The source and destination checks stop at the first failure, so one refusal message is
    // written and nothing is copied.
    if (!grid_ok(grid_to_clear) || !step_ok(step_grid_to_clear) || !grid_ok(destination_grid_for_copy) ||
        !step_ok(destination_step_for_copy))
        return;
    if (!index_grid_tostep_or_not) {
        copy_step_to_step(grid_to_clear, step_grid_to_clear, destination_grid_for_copy,
                          destination_step_for_copy);
    } else if (step_ok(from_gridstep_to)) {
        copy_grid_partially(grid_to_clear, step_grid_to_clear, from_gridstep_to, destination_grid_for_copy,
                            destination_step_for_copy);
    }
}
void grid_player_dock() {
    // Both checks pass before either table is written, so the dock cannot become a grid player
    // dock with a player number left over from something else.
    if (!dock_ok() || !index_ok(gridplayer_to_affect_is, NB_GRID_PLAYERS, "GridPlayer")) return;
    DockTypeIs[fader_selected_for_record][dock_selected_for_record] = DOCK_GRID_PLAYER;
    faders_dock_grid_affectation[fader_selected_for_record][dock_selected_for_record] =
        gridplayer_to_affect_is;
}
void step_to_memory() {
    const int m = index_mem_to_be_affected_by_gpl, step = gpl1_affect_step_to_mem;
    if (!memory_ok(m)) return;
    // Stored 1-based; 0 leaves the memory without a step (-1).
    if (step < 0 || step > NB_GRID_STEPS) {
        // The step is shown without adding 1, because this parameter already counts from 1.
        status_printf(">> Step %d does not exist", step);
        return;
    }
    // Step 5 is stored as 4, and 0 becomes -1, which stands for no step.
    set_from_seq_gridplayer1_next_step[m] = step - 1;
    // Back to 0 after a stored step. A refused memory or step returns earlier and keeps the
    // number.
    gpl1_affect_step_to_mem = 0;
}

// ---- Chasers ----
bool chaser_ok() { return index_ok(chaser_selected_for_record, NB_CHASERS, "Chaser"); }
// The operation is a template argument and not a parameter, so each instance is a plain function
// without arguments that fits a table row. Its int result is not used.
template <int (*Op)(int, int)> void on_chaser_track() {
    if (chaser_ok() && index_ok(track_selected_for_record, NB_CHASER_TRACKS, "Track"))
        Op(chaser_selected_for_record, track_selected_for_record);
}
// Same arrangement as on_chaser_track, with the chaser checked first and then the preset, so a bad
// chaser number is the one reported.
template <int (*Op)(int, int)> void on_chaser_preset() {
    if (chaser_ok() && index_ok(chaser_preset_selected_for_record, NB_CHASER_PRESETS, "Preset"))
        Op(chaser_selected_for_record, chaser_preset_selected_for_record);
}

// ---- Remote ----
bool page_ok(int p) { return index_ok(p, NB_REMOTE_PAGES, "Remoxa Page"); }
void ask_remote_selective_clear() {
    // The wording depends on the family being edited. Type 0 and unknown types get a text too,
    // though OK then does nothing.
    switch (editing_GUI_type_Remoxa) {
    case 0: ask("Clear selectively: FAMILY NO EDITABLE !!!"); break;
    case 1: ask("Clear selectively Sliders in RemoxaPage %d?", RemoxaPageis + 1); break;
    case 2: ask("Clear selectively Buttons in RemoxaPage %d?", RemoxaPageis + 1); break;
    case 3: ask("Clear selectively Strings in RemoxaPage %d?", RemoxaPageis + 1); break;
    case 4: ask("Clear selectively Tracking Zones in RemoxaPage %d?", RemoxaPageis + 1); break;
    default: ask("Wrong case"); break;
    }
}
void remote_selective_clear() {
    const int t = editing_GUI_type_Remoxa;
    // The type is tested before the page, so a family that cannot be cleared ends silently,
    // without a message about the page.
    if (t < 1 || t > 4 || !page_ok(RemoxaPageis)) return;
    if (t == 1)
        clear_Remoxa_sliders(RemoxaPageis);
    else if (t == 2)
        clear_Remoxa_buttons(RemoxaPageis);
    else if (t == 3)
        clear_Remoxa_strings(RemoxaPageis);
    else
        clear_Remoxa_trackingzone(RemoxaPageis);
}

// ---- Plan ----
void ask_plan_clear() {
    // The open plot menu picks the question, and plan_clear reads the menu again at OK. Both
    // switches must keep the same numbers, or the operator would confirm one part and clear
    // another.
    switch (index_menus_lighting_plot) {
    case 0: ask("Clear Plot BACKGROUND ? "); break;
    case 1: ask("Clear Plot SHAPES ? "); break;
    case 2: ask("Clear Plot SYMBOLS? "); break;
    case 3: ask("Clear Plot LEGEND? "); break;
    default: break;
    }
}
void plan_clear() {
    switch (index_menus_lighting_plot) {
    case 0: set_plot_background_to_default(); break;
    case 1: clear_all_shapes(); break;
    case 2: clear_all_layers(); break;
    case 3: clear_plot_legend(); break;
    default: break;
    }
}

// ---- Channel views ----
bool view_ok() { return index_ok(channel_view_is, NB_CHANNEL_VIEWS, "Channel View"); }
// The fader number of a view build, read in double so that a long entry is refused, 0 outside 1..48.
int typed_fader_number() {
    const double v = typed_entry_value();
    // Fractions are cut off: 48.7 is below 49 and gives 48, while 49 gives 0 and so does 0.5. The
    // comparison comes before the conversion, so a huge entry does not overflow the int.
    return v >= 1 && v < NB_FADERS + 1 ? static_cast<int>(v) : 0;
}
void ask_build_view() {
    const int v = channel_view_is;
    if (v < 0 || v >= NB_CHANNEL_VIEWS) return;
    // Without builder mode the view is built from the one memory (type 1) or fader (type 2) that
    // was typed. In builder mode it is built from all of them, and type 0 then means memories and
    // faders together.
    if (!channel_view_mode_builder[v]) {
        if (channel_view_type_of_behaviour[v] == 1) {
            const int m = typed_memory_index();
            if (memory_exists(m))
                ask("Build Channel View %d from Mem %s ? ", v + 1, memory_number(m).text);
            else
                ask("Mem %s doesn't exist ! ", memory_number(m).text);
        } else if (channel_view_type_of_behaviour[v] == 2) {
            // Zero means the entry is no fader number; the question then tells the operator the
            // permitted range instead of asking for a build.
            const int f = typed_fader_number();
            if (f != 0) {
                fader_selected_for_record = f;
                ask("Build Channel View %d from Fader %d ? ", v + 1, f);
            } else {
                ask("Fader number must be between 1 and 48 ! ");
            }
        }
        return;
    }
    // Reached in builder mode alone, where nothing typed is needed. A type outside 0..2 leaves the
    // question as it was.
    switch (channel_view_type_of_behaviour[v]) {
    case 0: ask("Build Channel View %d from ALL mems and faders? ", v + 1); break;
    case 1: ask("Build Channel View %d from ALL mems ? ", v + 1); break;
    case 2: ask("Build Channel View %d from ALL Faders ? ", v + 1); break;
    default: break;
    }
}
void build_view() {
    if (!view_ok()) return;
    const int v = channel_view_is;
    if (!channel_view_mode_builder[v]) {
        if (channel_view_type_of_behaviour[v] == 1) {
            build_preset_view_from_mem(typed_memory_index(), v);
        } else if (channel_view_type_of_behaviour[v] == 2) {
            // The entry is read and checked again, as it may have changed since the question was
            // painted. A bad number gives a status message and no build.
            if (const int f = typed_fader_number())
                build_preset_view_from_fader(f, v);
            else
                status_printf("Fader number must be between 1 and 48 ! ");
        }
    } else {
        switch (channel_view_type_of_behaviour[v]) {
        case 0: build_preset_view_from_all_existing_mems_and_faders(v); break;
        case 1: build_preset_view_from_all_existing_mems(v); break;
        case 2: build_preset_view_from_all_faders(v); break;
        default: break;
        }
    }
    // Type and builder mode go back to their defaults after any attempt on a valid view, including
    // one whose typed fader was refused.
    channel_view_type_of_behaviour[v] = 0;
    channel_view_mode_builder[v] = false;
}
template <int (*Op)(int), int Mode> void on_view() {
    if (!view_ok()) return;
    Op(channel_view_is);
    // Mode -1 leaves the view's mode alone, 0 switches it off and any other non-negative value but
    // 1 would do so too. Recording and modifying pass 1, clearing passes 0 and reporting channels
    // passes -1.
    if (Mode >= 0) Channel_View_MODE[channel_view_is] = Mode == 1;
}

// ---- The table, rows 1..93 in question order ----
const ConfirmedOperation table[NB_CONFIRMED_OPERATIONS] = {
    // 1
    {index_do_delete_mem,
     [] {
         const int m = delete_target();
         ask("Delete Mem %s?", memory_number(m).text);
     },
     [] { delete_memory(delete_target()); }},
    {index_do_create_mem, ask_create, [] { create_memory(create_target()); }},
    {index_do_create_mem_plus_faders, ask_create, [] { create_memory_plus_faders(create_target()); }},
    {index_do_overecord_mem_plus_faders,
     [] {
         const int m = stage_or_preset();
         ask("OverRecord Mem %s plus faders ?", memory_number(m).text);
     },
     [] { overrecord_memory_plus_faders(stage_or_preset()); }},
    // 5
    {index_copy_mem_in, ask_copy, copy_memory},
    {index_do_link_membefore, [] { ask_link(mem_before_one); }, [] { toggle_link(mem_before_one, true); }},
    {index_do_link_memonstage, [] { ask_link(position_onstage); },
     [] { toggle_link(position_onstage, true); }},
    {index_do_link_memonpreset, [] { ask_link(position_preset); },
     [] { toggle_link(position_preset, true); }},
    {index_do_link_memother, [] { ask_link(other_mem_in_loop); },
     [] { toggle_link(other_mem_in_loop, other_mem_in_loop == mem_after_one); }},
    // 10
    {index_do_record_on_faders,
     [] {
         // An empty entry asks about recording in the dock, a typed number about storing that
         // memory in it. One operation, DoDock, serves both.
         if (!typed()) return ask("Record in Fader %d Dock %d ?", F(), D());
         const int m = typed_memory_index();
         ask("Store in Fader %d Dock %d Mem %s ?", F(), D(), memory_number(m).text);
     },
     [] { on_dock(DoDock); }},
    {index_do_modify_on_faders, [] { ask("Modify in Fader %d Dock %d  ?", F(), D()); },
     [] { on_dock(DoModify); }},
    {index_do_report_on_faders, [] { ask("Report all in Fader %d Dock %d  ?", F(), D()); },
     [] { on_dock(DoReport); }},
    {index_do_affect_color_on_faders,
     [] { ask("Affect Color Wheel %d in Fader %d Dock %d  ?", dock_color_selected + 1, F(), D()); },
     [] {
         on_dock([](int f, int d) {
             // The dock is emptied before the colour goes in. In the other order the clearing
             // would wipe the new assignment.
             ClearDock(f, d);
             affect_color_to_dock(f, d);
         });
         // Outside on_dock, so the assigning mode ends even when the fader or dock was refused.
         index_affect_color_to_dock = false;
     }},
    {index_do_dmx_to_dock, [] { ask("Affect Dmx In in Fader %d Dock %d  ?", F(), D()); },
     [] {
         on_dock(affect_dmxIN_to_dock);
         index_affect_dmxin = false;
     }},
    // 15
    {index_do_artnet_to_dock,
     [] { ask("Affect Art-Net %d in Fader %d Dock %d  ?", select_artnet_to_listen, F(), D()); },
     [] {
         on_dock(affect_network_to_dock);
         // The mode and the chosen Art-Net number are reset after the call, because the question
         // and the operation may still need them until then.
         index_do_affect_net_to_dock = false;
         select_artnet_to_listen = 0;
     }},
    {index_do_video_to_dock, [] { ask("Affect Video Tracking in Fader %d Dock %d  ?", F(), D()); },
     [] {
         on_dock(affect_video_tracking_to_dock);
         index_affect_video_tracking_to_dock = false;
     }},
    {index_do_affect_color_trichro,
     [] {
         static const char* const q[NB_COLOR_ROLES] = {
             "Affect As RED for Color Preset %d  ?", "Affect As GREEN for Color Preset %d  ?",
             "Affect As BLUE for Color Preset %d  ?", "Affect As YELLOW for Color Preset %d  ?"};
         // An unknown role leaves the question text unchanged, and the test keeps it from reading
         // past the four strings. The operation repeats the check with a message.
         if (couleur_to_affect >= 0 && couleur_to_affect < NB_COLOR_ROLES)
             ask(q[couleur_to_affect], dock_color_selected + 1);
     },
     [] {
         if (index_ok(dock_color_selected, NB_COLOR_PRESETS, "Color Preset") &&
             index_ok(couleur_to_affect, NB_COLOR_ROLES, "Color"))
             affect_color_to(dock_color_selected, couleur_to_affect);
     }},
    {index_do_affect_roi,
     [] { ask("Affect To ROI   %d  in %d ?", dock_roi_selected + 1, tracking_dock_selected + 1); },
     [] {
         // The two checks run from left to right and stop at the first failure, so a single
         // message is written.
         if (index_ok(tracking_dock_selected, NB_VIDEO_PRESETS, "Video Preset") &&
             index_ok(dock_roi_selected, NB_TRACKING_REGIONS, "ROI"))
             affect_to_tracker(tracking_dock_selected, dock_roi_selected);
     }},
    {index_do_clear_my_roi,
     [] { ask("Clear ROI   %d  in %d?", dock_roi_selected + 1, tracking_dock_selected + 1); },
     [] {
         if (index_ok(tracking_dock_selected, NB_VIDEO_PRESETS, "Video Preset") &&
             index_ok(dock_roi_selected, NB_TRACKING_REGIONS, "ROI"))
             set_to_default_my_roi(tracking_dock_selected, dock_roi_selected);
         // The clear mode ends whether or not the region existed, so it does not linger after a
         // refusal.
         tracker_clearmode = false;
     }},
    // 20
    {index_do_clear_my_video_preset,
     [] { ask("Clear All ROI in Video Preset %d  ?", tracking_dock_to_clean + 1); },
     [] {
         if (index_ok(tracking_dock_to_clean, NB_VIDEO_PRESETS, "Video Preset"))
             set_to_default_this_tracker(tracking_dock_to_clean);
         tracker_clearmode = false;
     }},
    {index_do_overrecord_mem,
     [] {
         const int m = stage_or_preset();
         // The text names blind mode because the target differs: stage_or_preset gives the preset
         // memory there and the stage memory otherwise.
         ask(index_blind ? "Over Record %s (Blind) ?" : "Over Record %s ?", memory_number(m).text);
     },
     [] { record_memory(stage_or_preset()); }},
    {index_do_clear_dock, [] { ask("Clear in Fader %d Dock %d  ?", F(), D()); }, [] { on_dock(ClearDock); }},
    {index_do_reload_mem,
     [] {
         const int m = stage_or_preset();
         ask(index_blind ? "Reload Mem %s (Blind) ?" : "Reload Mem %s ?", memory_number(m).text);
     },
     [] {
         // Chooses by the same flag as the question, but a blind reload refreshes the preset side
         // and the other one changes what is on stage.
         if (index_blind)
             refresh_mem_onpreset(position_preset);
         else
             refresh_mem_onstage(position_onstage);
     }},
    {index_do_resurrect_mem, [] { ask("Resurect Mem %s ?", memory_number(mem_to_resurrect).text); },
     resurrect},
    // 25
    {index_do_clear_on_faders, [] { ask("Clear completely content of Fader %d ?", F()); },
     [] {
         if (index_ok(fader_selected_for_record, NB_FADERS, "Fader")) ClearFader(fader_selected_for_record);
     }},
    {index_do_jump_while_cross,
     [] {
         const int m = typed_memory_index();
         ask("Panic Jump to mem %s ?", memory_number(m).text);
     },
     [] { do_load_mem_preset_while_crossfade(typed_memory_index()); }},
    {index_do_export, ask_export, run_export, true},
    {index_do_import, ask_import, run_import, true},
    {index_do_saveshow, [] { ask("Save Show as %s ?", savefile_name); }, save_show, true},
    // 30
    {index_do_loadshow, [] { ask("Load Show as %s ?", savefile_name); }, load_show, true},
    {index_do_resetshow, [] { ask("Reset the actual show in memory ?"); },
     [] {
         // The reset runs first because it still uses the part choice, which the next call sets
         // back to every part.
         GlobInit();
         select_every_show_part(); // the part choice served this reset only
         string_typeexport_view[0] = '\0';
         status_printf(">>Reset of show in memory done");
     },
     true},
    {index_do_freeze, [] { ask("Freeze / Unfreeze selected channels ?"); }, freeze_selected_channels},
    {index_do_clear_patch, [] { ask("Clear selected dimmers ?"); },
     [] {
         // The order matters: the selection says which dimmers to clear, so it is dropped
         // afterwards, and the channel view list is rebuilt last from the changed patch.
         patch_clear_selected();
         patch_unselect_all_dimmers();
         generate_channel_view_list_from_patched_circuits();
     }},
    {index_do_default_patch, [] { ask("Set to default selected dimmers ?"); },
     [] {
         // Same order as for clearing: change the selected dimmers, drop the selection, then
         // rebuild the list from the result.
         patch_to_default_selected();
         patch_unselect_all_dimmers();
         generate_channel_view_list_from_patched_circuits();
     }},
    // 35
    // the operator's quit: its save is tried first, and one that fails leaves the console running
    {index_do_quit_with_save, [] { ask("Quit Ombrelux and save ?"); }, [] { window_request_quit(); }},
    {index_do_quit_without_save, [] { ask("Quit Ombrelux without save ?"); },
     [] {
         // The save choices and index_please_do_not_save are set before index_quit, so the
         // decision not to save is already in place when the quit is requested.
         set_all_saves_indexes_at(false);
         reset_save_load_report_string();
         index_please_do_not_save = true;
         index_quit = true;
     }},
    {index_do_ask_call_audio_folder, [] { ask("Use in /audio, folder %.*s ?", numeric_postext, numeric); },
     take_audio_folder},
    {index_do_audio_to_dock,
     [] {
         static const char* const q[3] = {"Affect PlayerVolume %d to Fader %d Dock%d  ?",
                                          "Affect PlayerPan %d to Fader %d Dock%d  ?",
                                          "Affect PlayerPitch %d to Fader %d Dock%d  ?"};
         // Types 0, 1 and 2 stand for volume, pan and pitch, in the order of the strings. Another
         // value leaves the question as it was.
         const int t = audio_type_for_dock_affectation_is;
         if (t >= 0 && t < 3) ask(q[t], player_to_affect_to_dock + 1, F(), D());
     },
     [] {
         if (index_ok(player_to_affect_to_dock, NB_AUDIO_PLAYERS, "Player"))
             on_dock(affect_audio_control_to_dock);
     }},
    {index_do_clear_lock_preset, [] { ask("Clear Lock Preset %d  ?", lock_preset_selected_for_record + 1); },
     clear_lock_preset},
    // 40
    {index_do_banger_memonstage, [] { ask_banger(position_onstage); },
     [] { affect_banger(position_onstage); }},
    {index_do_banger_memonpreset, [] { ask_banger(position_preset); },
     [] { affect_banger(position_preset); }},
    {index_do_banger_membeforeone, [] { ask_banger(mem_before_one); }, [] { affect_banger(mem_before_one); }},
    {index_do_banger_memother, [] { ask_banger(other_mem_in_loop); },
     [] { affect_banger(other_mem_in_loop); }},
    {index_do_wizard_ch, [] { ask_wizard("CH"); }, [] { run_wizard(do_wizard_ch, "CH"); }},
    // 45
    {index_do_wizard_mem, [] { ask_wizard("MEM"); }, [] { run_wizard(do_wizard_mem, "MEM"); }},
    {index_wizard_do_reload_from_disk, [] { ask("Reload from disk ALL memories ?"); },
     [] {
         do_wizard_reload_from_disk();
         status_printf(">> Show reloaded from disk");
     }},
    {index_do_record_direct_ch,
     [] {
         ask(multiple_direct_chan ? "Affect x12 Direct Channel to Fader %d dock %d ?"
                                  : "Affect as Direct Channel to Fader %d dock %d ?",
             F(), D());
     },
     [] { on_dock(do_direct_channel); }},
    {index_ask_curv_to_fader, [] { ask("Affect to Fader %d Curve %d ?", F(), curve_asked_for_fader); },
     [] {
         if (!index_ok(fader_selected_for_record, NB_FADERS, "Fader")) return;
         // The curve number counts from 1, so the valid range is 1..NB_CURVES and index_ok, which
         // expects a 0-based value, is not used for it.
         if (curve_asked_for_fader < 1 || curve_asked_for_fader > NB_CURVES) {
             status_printf(">> Curve %d does not exist", curve_asked_for_fader);
             return;
         }
         // Stored counting from 0: curve 3 is kept as 2.
         FaderCurves[fader_selected_for_record] = curve_asked_for_fader - 1;
         status_printf(">> Affected curve %d to Fader %d", curve_asked_for_fader, F());
     }},
    {index_re_init_client_artnet, [] { ask("Re-Init Art-Net Client ?"); },
     [] {
         // The old client is closed before the new one is set up, so the two do not exist side by
         // side.
         fermeture_client_artnet();
         initialisation_client_artnet();
     }},
    // 50
    {index_re_init_serveur_artnet, [] { ask("Re-Init Art-Net Server ?"); },
     [] {
         fermeture_serveur_artnet();
         initialisation_serveur_artnet();
     }},
    {index_do_affect_fx, [] { ask("Store Chaser %d in Fader %d Dock %d ?", chaser_selected + 1, F(), D()); },
     [] {
         if (index_ok(chaser_selected, NB_CHASERS, "Chaser"))
             on_dock([](int f, int d) { affect_chaser_to_dock(chaser_selected, f, d); });
     }},
    {index_do_dock_track,
     [] {
         ask("Record  Track %d Chaser %d ?", track_selected_for_record + 1, chaser_selected_for_record + 1);
     },
     on_chaser_track<DoDockChaserTrack>},
    {index_do_report_track,
     [] {
         ask("Report in Track %d Chaser %d ?", track_selected_for_record + 1, chaser_selected_for_record + 1);
     },
     on_chaser_track<DoReportChaserTrack>},
    {index_do_modify_track,
     [] {
         ask("Modify Track %d Chaser %d ?", track_selected_for_record + 1, chaser_selected_for_record + 1);
     },
     on_chaser_track<DoModifyChaserTrack>},
    // 55
    {index_do_clear_track,
     [] { ask("Clear Track %d Chaser %d ?", track_selected_for_record + 1, chaser_selected_for_record + 1); },
     on_chaser_track<DoClearChaserTrack>},
    {index_do_store_chaser_preset,
     [] {
         ask("Store ON Preset %d in Chaser %d ?", chaser_preset_selected_for_record + 1,
             chaser_selected_for_record + 1);
     },
     on_chaser_preset<chaser_store_in_preset>},
    {index_do_clear_chaser_preset,
     [] {
         ask("Clear ON Preset %d in Chaser %d ?", chaser_preset_selected_for_record + 1,
             chaser_selected_for_record + 1);
     },
     on_chaser_preset<chaser_clear_preset>},
    {index_record_minifader_preset,
     [] { ask("Record Selection in MiniFaders Preset %d ?", minifader_preset_is + 1); },
     [] {
         if (index_ok(minifader_preset_is, NB_MINIFADER_PRESETS, "MiniFaders Preset"))
             minifader_selection_record(minifader_preset_is);
     }},
    {index_clear_minifader_preset, [] { ask("Clear MiniFaders Preset %d ?", minifader_preset_is + 1); },
     [] {
         if (index_ok(minifader_preset_is, NB_MINIFADER_PRESETS, "MiniFaders Preset"))
             minifader_selection_clear(minifader_preset_is);
     }},
    // 60
    {index_record_minifader_lockpreset,
     [] { ask("Record in MiniFaders LockPreset %d ?", minifader_lockpreset_is + 1); },
     [] {
         // Lock presets are checked against NB_MINIFADER_PRESETS as well, so they share their
         // count with the selection presets.
         if (index_ok(minifader_lockpreset_is, NB_MINIFADER_PRESETS, "MiniFaders LockPreset"))
             minifader_lockselection_record(minifader_lockpreset_is);
     }},
    {index_ask_clear_Remoxapage, [] { ask("Clear completely Remoxa Page %d ?", RemoxaPageis + 1); },
     [] {
         if (page_ok(RemoxaPageis)) clear_Remoxa_page(RemoxaPageis);
     }},
    {index_ask_remoxa_copyPage,
     [] { ask("Copy RemoxaPage %d in Page %d?", RemoxaPageis + 1, RemoxaPageToCopyIn + 1); },
     [] {
         // Source and destination pages are both checked before the copy; a bad source is reported
         // first.
         if (page_ok(RemoxaPageis) && page_ok(RemoxaPageToCopyIn))
             copy_RemoxaPage(RemoxaPageis, RemoxaPageToCopyIn);
     }},
    {index_ask_clear_img_remoxa, [] { ask("Reset Remoxa images ? You need access to internet !"); },
     reset_and_recall_Remoxa_images},
    {index_ask_Remoxa_selectiv_clear, ask_remote_selective_clear, remote_selective_clear},
    // 65
    {index_clear_a_grid_step,
     [] { ask("Clear Step %d in Grid %d?", step_grid_to_clear + 1, grid_to_clear + 1); },
     [] {
         if (grid_ok(grid_to_clear) && step_ok(step_grid_to_clear))
             clear_a_grid_step(grid_to_clear, step_grid_to_clear);
     }},
    {index_clear_a_grid, [] { ask("Clear completely Grid %d?", grid_to_clear + 1); },
     [] {
         if (grid_ok(grid_to_clear)) clear_a_grid(grid_to_clear);
     }},
    {index_clear_a_grid_serie_step,
     [] {
         ask("Clear in Grid %d Steps %d to %d?", grid_to_clear + 1, step_grid_to_clear + 1,
             index_for_grid_stepto + 1);
     },
     [] {
         // Both ends of the range are checked as well as the grid. The steps are passed counting
         // from 0, one less than the question shows.
         if (grid_ok(grid_to_clear) && step_ok(step_grid_to_clear) && step_ok(index_for_grid_stepto))
             clear_part_of_a_grid(grid_to_clear, step_grid_to_clear, index_for_grid_stepto);
     }},
    {index_for_copy_grid, ask_grid_copy, grid_copy},
    {index_for_insert_grid,
     [] {
         // destination_step_for_copy carries the amount here, not a place, and the question adds
         // 1: a value of 3 is shown as 4 Steps.
         ask("Insert in Grid %d Step %d: %d Steps ?", grid_to_clear + 1, step_grid_to_clear + 1,
             destination_step_for_copy + 1);
     },
     [] {
         if (grid_ok(grid_to_clear) && step_ok(step_grid_to_clear) && step_ok(destination_step_for_copy))
             insert_steps(grid_to_clear, step_grid_to_clear, destination_step_for_copy);
     }},
    // 70
    {index_do_affect_grid_to_fader,
     [] { ask("Affect to Fader %d Dock %d GridPlayer %d?", F(), D(), gridplayer_to_affect_is + 1); },
     grid_player_dock},
    {index_do_affect_step_gridplayer_to_mem,
     [] {
         const int m = index_mem_to_be_affected_by_gpl;
         // The step is shown as it is, since it counts from 1 here, unlike the 0-based step
         // numbers of the grid rows above.
         ask("Affect to Mem %s Step %d in GridPl.1?", memory_number(m).text, gpl1_affect_step_to_mem);
     },
     step_to_memory},
    {index_do_exclude, [] { ask("Exclude/Re-include channels from GM action?"); },
     [] { exclude_reinclude_channels_from_grand_master_action(); }},
    {index_do_affect_fgroup, [] { ask("Affect to Fader %d Dock %d selected faders?", F(), D()); },
     [] { on_dock(affect_selected_faders_to_fgroup); }},
    {index_do_affect_mover, [] { ask("Affect Mover Output to Fader %d Dock %d ?", F(), D()); },
     [] {
         on_dock(affect_mover_to_fader);
         index_affect_to_dock_mover = false;
     }},
    // 75
    {index_ask_delete_symbols_on_calc, [] { ask("Clear Plot layer %d? ", plot_layer_selected + 1); },
     [] {
         // A layer that does not exist returns at once, leaving the layer choice and the clear
         // mode as they were. After a real clear, the choice goes back to the first layer and the
         // mode ends.
         if (!index_ok(plot_layer_selected, NB_PLOT_LAYERS, "Plot layer")) return;
         clear_calc(plot_layer_selected);
         plot_layer_selected = 0;
         index_main_clear = false;
     }},
    {index_ask_general_clear_on_plot, ask_plan_clear, plan_clear},
    {index_do_clear_all_the_patch, [] { ask("CLEAR completly the Patch? "); },
     [] {
         clear_completely_the_patch();
         generate_channel_view_list_from_patched_circuits();
     }},
    {index_ask_clear_preset_relativ, [] { ask("CLEAR this relativ XY preset ? "); },
     [] {
         if (index_ok(xyrelativ_preset, NB_RELATIVXY_PRESETS, "XY preset"))
             clear_xyrelativ_preset(xyrelativ_preset);
     }},
    {index_ask_record_selection_of_view, [] { ask("RECORD Channel View %d ? ", channel_view_is + 1); },
     on_view<record_selection_in, 1>},
    // 80
    {index_ask_modify_selection_of_view, [] { ask("MODIFY Channel View %d ? ", channel_view_is + 1); },
     on_view<modify_selection_in, 1>},
    {index_ask_clear_selection_of_view, [] { ask("CLEAR Channel View %d ? ", channel_view_is + 1); },
     on_view<clear_selection_in, 0>},
    {index_ask_report_selection_of_view,
     [] { ask("REPORT Selected CH to Channel View %d ? ", channel_view_is + 1); },
     on_view<report_selection_in, -1>},
    {index_ask_build_view, ask_build_view, build_view},
    {index_ask_clear_a_move, [] { ask("Clear Move %d? ", move_to_clear); },
     [] {
         if (index_ok(move_to_clear, NB_MOVER_BANKS, "Move")) Clear_the_Move(move_to_clear);
     }},
    // 85
    {index_ask_reinit_SP_client, [] { ask("Re-init SP-Remoxa connexion ? "); },
     [] { index_re_init_clientserveur_remoxa = true; }},
    {ask_clear_draw_preset, [] { ask("Clear Draw Preset %d? ", draw_prst_to_clear + 1); },
     [] {
         if (index_ok(draw_prst_to_clear, NB_DRAW_PRESETS, "Draw Preset"))
             clear_draw_preset(draw_prst_to_clear);
     }},
    {index_do_draw_affect_to_dock,
     [] {
         ask("Affect Draw Preset %d to Fader %d Dock %d ? ", draw_preset_selected_for_order + 1, F(), D());
     },
     [] {
         // The inner lambda captures nothing, as the preset is a global. It is read when the
         // lambda runs, after both the preset and the dock have been checked.
         if (index_ok(draw_preset_selected_for_order, NB_DRAW_PRESETS, "Draw Preset"))
             on_dock([](int f, int d) { affect_draw_preset_to_dock(draw_preset_selected_for_order, f, d); });
     }},
    {index_ask_clear_echo_preset,
     [] { ask("Clear Echo Preset %d ? ", index_selected_echo_for_manipulation + 1); },
     [] {
         if (index_ok(index_selected_echo_for_manipulation, NB_ECHO_PRESETS, "Echo Preset"))
             clear_echo_preset(index_selected_echo_for_manipulation);
     }},
    {index_do_affect_echo_to_dock,
     [] { ask("Affect Echo Preset %d to Fader %d Dock %d ? ", echo_selected + 1, F(), D()); },
     [] {
         if (index_ok(echo_selected, NB_ECHO_PRESETS, "Echo Preset"))
             on_dock([](int f, int d) { affect_echo_to_dock(echo_selected, f, d); });
     }},
    // 90
    {index_ask_copy_banger,
     [] { ask("Copy Banger %d to Banger %d ? ", index_banger_selected + 1, index_banger_to_copy_in + 1); },
     [] {
         // Source and destination are both checked, because either could point outside the banger
         // table.
         if (index_ok(index_banger_selected, NB_BANGERS, "Banger") &&
             index_ok(index_banger_to_copy_in, NB_BANGERS, "Banger"))
             copy_banger(index_banger_selected, index_banger_to_copy_in);
     }},
    {index_ask_clear_banger, [] { ask("Clear Banger %d ?", index_banger_to_copy_in + 1); },
     [] {
         // The banger to clear arrives in index_banger_to_copy_in, the variable that holds the
         // destination for the copy row above.
         if (!index_ok(index_banger_to_copy_in, NB_BANGERS, "Banger")) return;
         clear_banger(index_banger_to_copy_in);
         status_printf("Cleared Banger %d", index_banger_to_copy_in + 1);
     }},
    {index_affect_wave_to_dock, [] { ask("Affect WAVE Buffer to Fader %d Dock %d ? ", F(), D()); },
     [] { on_dock(affect_wave_to_dock); }},
    // the chaser window's Clear mode on the chaser's name, in edit mode
    {index_do_clear_chaser, [] { ask("Clear completely Chaser %d ?", chaser_selected_for_record + 1); },
     [] {
         if (chaser_ok()) DoClearAChaser(chaser_selected_for_record);
     }},
};

// Operation order: the table's, with 5, 4, 7, 8, 6 after 3; 22, 25, 23, 24 after 21; 79, 80,
// 82, 81 after 78.
constexpr int operation_order[NB_CONFIRMED_OPERATIONS] = {
    1,  2,  3,  5,  4,  7,  8,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 23,
    24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
    73, 74, 75, 76, 77, 78, 79, 80, 82, 81, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93};

// Evaluated by the compiler. As many entries as rows, all in range and none repeated, means that
// each row number appears exactly once. Slot 0 of seen stays unused because rows count from 1.
constexpr bool order_is_a_permutation() {
    bool seen[NB_CONFIRMED_OPERATIONS + 1] = {};
    for (int n : operation_order) {
        // The range is tested before seen[n] is read. If the row count grows without a new entry
        // in the list, the missing place is filled with 0 and refused here.
        if (n < 1 || n > NB_CONFIRMED_OPERATIONS || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}
// A row left out of the order or listed twice stops the build; otherwise its request could be
// asked but not served.
static_assert(order_is_a_permutation());

} // namespace

const ConfirmedOperation* confirmed_operation(int n) {
    // Rows count from 1 and the array from 0, so row 93 is table[92]. Numbers outside the table
    // give nullptr, which callers have to test.
    return n >= 1 && n <= NB_CONFIRMED_OPERATIONS ? &table[n - 1] : nullptr;
}

const ConfirmedOperation* first_requested_question() {
    // Searches in table order, which decides whose question is shown if several flags are set.
    for (const ConfirmedOperation& r : table)
        if (r.flag.is_set()) return &r;
    return nullptr;
}

const ConfirmedOperation* first_requested_operation() {
    // Searches in operation order. The two searches agree while one flag is set; with rows 4 and 5
    // both requested, this one returns row 5, while the question comes from row 4.
    for (int n : operation_order)
        if (table[n - 1].flag.is_set()) return &table[n - 1];
    return nullptr;
}

void clear_request_flags() {
    // Clears the flags of all rows, set or not, without running any operation. The rows are const,
    // but clearing acts on the request flag that each row names.
    for (const ConfirmedOperation& r : table) r.flag.clear();
}
