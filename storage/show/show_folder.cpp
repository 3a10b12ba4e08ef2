// Save and load of the show folder.
// A save never writes into the show folder itself: it builds saves/.<name>.new (a hard-linked
// copy of the old show, so unselected parts are kept, then every selected file written anew),
// flushes it, and exchanges it with saves/<name> in one rename. A kill at any moment leaves the
// old show or the new one, whole; a failed write leaves the old one untouched.
#include "storage/show/show_folder.h"
#include "storage/show/folder_lock.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "media/audio.h"
#include "core/plan_lock.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "core/file_layer.h"
#include "core/stored_defaults.h"
#include "storage/show/show_files.h"
#include "core/tables/storage.h"
#include "core/show_events.h"
#include "core/messages.h"
#include "core/status.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct save_item {
    std::string file;
    const void* data = nullptr;
    size_t size = 0;
    std::vector<char> values; // a table kept as XORs of its defaults, as its file holds it (no copy)
    std::string text;         // a text file, formatted at capture time
    const char* saved_line = "Saved file %s";
    const char* failed_line = nullptr; // text files: their own failure line
    bool is_text = false;
    bool is_version = false;
};

struct save_plan {
    std::string name;
    std::vector<save_item> items;
    std::string launchpad_text;
    bool audio_cues = false;
};

// The copy of the tables a background save writes, some 80 MB: made (its pages mapped) on a
// thread of its own when a quick save is asked, so that taking the copy on the timer thread costs
// one memcpy and no page faults, and given back once the save is written, so that it is not
// resident between saves.
struct Arena {
    char* data = nullptr;
    size_t size = 0;
};
std::mutex arena_lock;     // the arena and the flag
Arena arena;               // ready when data is set
bool arena_making = false; // the maker thread runs
std::mutex maker_lock;     // the maker thread's handle
std::thread arena_maker;

// Waits for a maker thread started earlier (never with arena_lock held: the maker takes it).
void join_arena_maker() {
    std::lock_guard<std::mutex> g(maker_lock);
    if (arena_maker.joinable()) arena_maker.join();
}

Arena map_arena(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return {};
    return {static_cast<char*>(p), bytes};
}

void unmap_arena(Arena& a) {
    if (a.data) munmap(a.data, a.size);
    a = {};
}

size_t snapshot_bytes() {
    int n = 0;
    const show_step* steps = show_steps(&n);
    size_t total = 0;
    for (int i = 0; i < n; i++)
        if (!steps[i].text && steps[i].when != step_when::load_only) total += steps[i].bytes();
    return total;
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void report_line(bool error, const char* fmt, const char* arg) { report_printf(error, fmt, arg); }

struct copy_job {
    char* to;
    const char* from;
    size_t size;
    const uint32_t* stored_xor; // the table's pattern, undone in the copy
};

// Copies every job, the bytes shared between a few threads: the timer thread waits for the
// copy, so the tables cannot change under it, and it is back to its ticks sooner.
void run_copies(const std::vector<copy_job>& jobs, size_t total) {
    constexpr int threads = 4;
    size_t share = total / threads + 1;
    auto copy_range = [&](size_t begin, size_t end) { // bytes begin..end of the whole copy
        size_t at = 0;
        for (const copy_job& j : jobs) {
            size_t lo = std::max(begin, at), hi = std::min(end, at + j.size);
            if (lo < hi && j.stored_xor)
                copy_xor_pattern(j.to + (lo - at), j.from + (lo - at), hi - lo, lo - at, j.stored_xor);
            else if (lo < hi)
                memcpy(j.to + (lo - at), j.from + (lo - at), hi - lo);
            at += j.size;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; t++)
        helpers.emplace_back(copy_range, t * share, std::min(total, (t + 1) * share));
    copy_range(0, std::min(total, share));
    for (auto& h : helpers) h.join();
}

// parts: one flag per show part, as specify_who_to_save_load holds them.
save_plan capture_show(const std::string& name, bool copy, const bool* parts) {
    save_plan plan;
    plan.name = name;
    save_item version;
    version.file = "ombrelux_version.txt";
    version.text = std::string(ombrelux_version) + "\n";
    version.is_text = true;
    version.is_version = true;
    plan.items.push_back(std::move(version));
    int n = 0;
    const show_step* steps = show_steps(&n);
    size_t used = 0;
    std::vector<copy_job> jobs;
    // the plan's tables are copied as one: its edits wait for the copy
    std::unique_lock<std::recursive_mutex> plan_guard(plan_lock(), std::defer_lock);
    if (copy && parts[part_plot]) plan_guard.lock();
    for (int part = 0; part < NB_SHOW_PARTS; part++) {
        if (!parts[part]) continue;
        for (int i = 0; i < n; i++) {
            const show_step& s = steps[i];
            if (s.part != part || s.when == step_when::load_only) continue;
            save_item item;
            item.file = s.file;
            if (s.text) {
                item.is_text = true;
                item.text = s.text->render();
                item.saved_line = s.text->saved_line;
                item.failed_line = s.text->failed_line;
            } else {
                if (s.pack) s.pack();
                item.size = s.bytes();
                if (copy) {
                    jobs.push_back(
                        {arena.data + used, static_cast<const char*>(s.table), item.size, s.stored_xor});
                    item.data = arena.data + used;
                    used += item.size;
                } else if (s.stored_xor) {
                    item.values.resize(item.size);
                    copy_xor_pattern(item.values.data(), s.table, item.size, 0, s.stored_xor);
                    item.data = item.values.data(); // a vector's move keeps its storage
                } else {
                    item.data = s.table;
                }
            }
            plan.items.push_back(std::move(item));
        }
    }
    if (copy) run_copies(jobs, used);
    plan.launchpad_text = render_launchpad_lighting();
    plan.audio_cues = parts[part_audio];
    return plan;
}

// Writes every item into the temporary folder, one report line each. "" when all went well,
// else the first file that failed and why.
std::string write_items(const save_plan& plan, const std::string& folder) {
    std::string failure;
    for (const save_item& item : plan.items) {
        std::string path = folder + "/" + item.file;
        const char* name = item.file.c_str();
        write_result r;
        if (item.is_text) {
            r = file_layer_write_file(path.c_str(), item.text.data(), item.text.size(), false);
            if (item.is_version) {
                if (r == write_result::ok)
                    report_printf(false, "Saved ombrelux_version.txt");
                else
                    report_printf(true, "Error on ombrelux_version.txt");
            } else if (r == write_result::ok) {
                report_line(false, item.saved_line, name);
            } else {
                report_line(true, item.failed_line, name);
            }
        } else {
            report_line(false, "Opened file %s", name);
            r = file_layer_write_file(path.c_str(), item.data, item.size, false);
            if (r == write_result::open_failed)
                report_line(true, "Error opening file %s", name);
            else if (r == write_result::write_failed)
                report_line(true, "Error writting %s", name);
            else
                report_line(false, "Saved file %s", name);
        }
        if (r != write_result::ok && failure.empty())
            failure = item.file + ": " + file_layer_failure_reason();
        report_advance();
        if (item.is_version) pause_ms(10);
    }
    return failure;
}

// The previous show, once the new one is in place. A show folder made read only (to keep it)
// is ours to remove all the same; one that stays is named, never left unsaid.
void remove_previous_show(const std::string& folder) {
    if (file_layer_remove_tree(folder.c_str())) return;
    ::chmod(folder.c_str(), 0755);
    if (file_layer_remove_tree(folder.c_str())) return;
    log_failure("The previous show could not be removed: " + folder +
                " is left: " + file_layer_failure_reason());
    report_printf(true, "Previous show left in %s", folder.c_str());
}

// Puts the finished temporary folder in place of the show folder.
bool swap_in(const std::string& tmp, const std::string& final_path, const std::string& old) {
    if (!file_layer_is_dir(final_path.c_str())) return file_layer_rename(tmp.c_str(), final_path.c_str());
    if (file_layer_exchange(tmp.c_str(), final_path.c_str())) {
        remove_previous_show(tmp); // tmp now holds the previous show
        return true;
    }
    // no atomic exchange on this file system: two renames, completed at the next start if cut
    file_layer_remove_tree(old.c_str());
    if (!file_layer_rename(final_path.c_str(), old.c_str())) return false;
    if (!file_layer_rename(tmp.c_str(), final_path.c_str())) {
        file_layer_rename(old.c_str(), final_path.c_str());
        return false;
    }
    remove_previous_show(old);
    return true;
}

std::string saves_folder() { return std::string(mondirectory) + rep_saves; }

// The hidden folders of a save of name, in saves/: ".<name>.new-XXXXXX" holds its files (the
// suffix unique to that save) and, where the file system has no atomic exchange,
// ".<name>.old-XXXXXX" holds the previous show between the two renames. Earlier versions left
// ".<name>.new" and ".<name>.old", without a suffix.
std::string hidden_prefix(const std::string& name, const char* kind) { return "." + name + kind; }

// A fresh temporary folder for one save, locked by held until the save has put it in place, so
// that no recovery (another console's, on a shared saves folder) takes it for a killed save's:
// "" when none can be made (the reason is kept).
std::string make_save_folder(const std::string& name, FolderLock* held) {
    for (int attempt = 0; attempt < 3; attempt++) {
        std::string path = saves_folder() + hidden_prefix(name, ".new-") + "XXXXXX";
        if (!file_layer_make_unique_dir(path.data())) return "";
        // a recovery may take it between its making and its lock: it is then theirs to remove
        if (held->take(path) == FolderLock::Take::taken) return path;
    }
    return "";
}

// The suffix of one of those folders ("-XXXXXX", or "" for the earlier names), or nullptr
// when entry is not one of them.
const char* leftover_suffix(const std::string& entry, const std::string& prefix) {
    if (entry.compare(0, prefix.size(), prefix) != 0) return nullptr;
    const char* rest = entry.c_str() + prefix.size();
    return (*rest == '\0' || (*rest == '-' && std::strlen(rest) == 7)) ? rest : nullptr;
}

// What the last save could not write, for the status line ("" when every file reached the disk).
std::mutex failure_lock;
std::string last_failure;

// The show part of a save: the temporary folder, its files, the swap. "" when the show is on
// disk, else what failed and why (the old show is then kept whole).
std::string write_show_folder(const save_plan& plan, const std::string& saves,
                              const std::string& final_path) {
    if (!file_layer_make_dir(saves.c_str())) {
        report_printf(true, "Error creating folder %s", rep_saves);
        report_advance();
        return "folder " + saves + ": " + file_layer_failure_reason();
    }
    recover_unfinished_save(plan.name.c_str());
    FolderLock tmp_lock; // held to the end of this save
    const std::string tmp = make_save_folder(plan.name, &tmp_lock);
    const std::string suffix = tmp.empty() ? "" : tmp.substr(tmp.size() - 7); // "-XXXXXX"
    const std::string old = saves + hidden_prefix(plan.name, ".old") + suffix;
    if (tmp.empty() || !file_layer_clone_files(final_path.c_str(), tmp.c_str())) {
        std::string failure = "a folder in " + saves + ": " + file_layer_failure_reason();
        if (!tmp.empty()) file_layer_remove_tree(tmp.c_str());
        report_printf(true, "Error creating show folder %s", plan.name.c_str());
        report_advance();
        return failure;
    }
    std::string failure = write_items(plan, tmp);
    if (failure.empty() && !file_layer_sync_filesystem(tmp.c_str()))
        failure = "flush of " + tmp + ": " + file_layer_failure_reason();
    if (failure.empty()) {
        if (!swap_in(tmp, final_path, old))
            failure = "rename into " + final_path + ": " + file_layer_failure_reason();
        file_layer_sync_dir(saves.c_str());
    }
    if (!failure.empty()) {
        file_layer_remove_tree(tmp.c_str());
        report_printf(true, "Show not saved: %s kept as it was", plan.name.c_str());
        report_advance();
    }
    return failure;
}

// Writes the plan; "" when every file reached the disk, else what did not, which is also told
// in the log and on stderr.
std::string write_plan(const save_plan& plan) {
    std::string saves = saves_folder();
    std::string final_path = show_folder_path(plan.name.c_str());
    snprintf(rep, sizeof rep, "%s", final_path.c_str());
    std::string failure = write_show_folder(plan, saves, final_path);
    if (!failure.empty()) {
        failure += "; " + final_path + " kept as it was";
        log_failure("Show not saved: " + failure);
    }
    // installation file, whatever the flags
    std::string lp = std::string(mondirectory) + "user/launchpad_lighting.txt";
    if (save_settings_file(lp, plan.launchpad_text)) {
        report_printf(false, "Saved launchpad_lighting.txt");
    } else {
        report_printf(true, "!user/launchpad_lighting.txt");
        if (failure.empty()) failure = lp + ": " + file_layer_failure_reason();
    }
    report_advance();
    if (plan.audio_cues) {
        // the cue file of the audio folder, with its own line
        if (!Save_audiofiles_cues() && failure.empty())
            failure = "the audio cue file: " + file_layer_failure_reason();
        report_advance();
    }
    std::lock_guard<std::mutex> guard(failure_lock);
    last_failure = failure;
    return failure;
}

// A failed save opens the report window as well, where a screen is up.
void finish_save(bool failed) {
    detect_error_on_save_load();
    index_show_save_load_report = there_is_an_error_on_save_load.load();
    if (failed) {
        index_show_save_load_report = true;
        there_is_change_on_show_save_state = true;
    }
}

std::mutex writer_lock;
// Joined at exit as well: a quit without saving after a quick save must not end on a live thread.
struct joined_thread : std::thread {
    using std::thread::operator=;
    ~joined_thread() {
        if (joinable()) join();
    }
} writer;
std::atomic<bool> writer_running{false};

bool begin_save(std::string* name) {
    clear_report_string();
    idf = 0;
    *name = working_show_name();
    if (!show_name_is_valid(name->c_str())) {
        report_printf(true, "Show name refused: %s", name->c_str());
        report_advance();
        const std::string failure = "its name is refused: " + *name;
        log_failure("Show not saved: " + failure);
        {
            std::lock_guard<std::mutex> guard(failure_lock);
            last_failure = failure;
        }
        finish_save(true);
        return false;
    }
    return true;
}

} // namespace

std::string show_folder_path(const char* name) { return saves_folder() + name; }

std::string working_show_name() {
    std::string s(nomduspectacle);
    if (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

bool show_name_is_valid(const char* name) { return name_is_one_folder_entry(name, SHOW_NAME_SIZE); }

void recover_unfinished_save(const char* name) {
    if (!show_name_is_valid(name)) return;
    const std::string saves = saves_folder(), final_path = show_folder_path(name);
    const std::string new_prefix = hidden_prefix(name, ".new"), old_prefix = hidden_prefix(name, ".old");
    std::vector<std::string> news, olds; // the suffixes found
    for (const std::string& entry : file_layer_list_dir(saves.c_str())) {
        if (const char* suffix = leftover_suffix(entry, new_prefix))
            news.push_back(suffix);
        else if (const char* suffix = leftover_suffix(entry, old_prefix))
            olds.push_back(suffix);
    }
    // A temporary folder whose lock cannot be taken belongs to a save under way (this console's
    // or another's): it and its old folder are left to that save. The others are held while they
    // are dealt with.
    std::vector<std::string> live;
    std::vector<FolderLock> held;
    for (const std::string& suffix : news) {
        FolderLock lock;
        if (lock.take(saves + new_prefix + suffix) == FolderLock::Take::held_elsewhere)
            live.push_back(suffix);
        else
            held.push_back(std::move(lock));
    }
    auto is_live = [&](const std::string& suffix) {
        return std::find(live.begin(), live.end(), suffix) != live.end();
    };
    news.erase(std::remove_if(news.begin(), news.end(), is_live), news.end());
    olds.erase(std::remove_if(olds.begin(), olds.end(), is_live), olds.end());
    if (!file_layer_is_dir(final_path.c_str()) && !olds.empty()) {
        // cut between the two renames: a new folder beside its old one was complete before the first
        const std::string& suffix = olds.front();
        const bool new_complete = std::find(news.begin(), news.end(), suffix) != news.end();
        const std::string from = saves + (new_complete ? new_prefix : old_prefix) + suffix;
        file_layer_rename(from.c_str(), final_path.c_str());
    }
    if (!file_layer_is_dir(final_path.c_str())) return;
    for (const std::string& suffix : news) file_layer_remove_tree((saves + new_prefix + suffix).c_str());
    for (const std::string& suffix : olds) file_layer_remove_tree((saves + old_prefix + suffix).c_str());
}

int set_all_saves_indexes_at(bool value) {
    for (bool& f : specify_who_to_save_load) f = value;
    return 0;
}

namespace {
// Every part of the show, whatever the save window's selection: the working show is always
// saved whole (a part choice is only for the operation it was confirmed for).
const std::array<bool, NB_SAVE_FLAGS> every_part = [] {
    std::array<bool, NB_SAVE_FLAGS> all;
    all.fill(true);
    return all;
}();

int save_parts(const bool* parts) {
    wait_for_show_save();
    index_is_saving = true;
    save_load_print_to_screen("Saving ...");
    std::string name;
    bool saved = false;
    if (begin_save(&name)) {
        save_plan plan = capture_show(name, false, parts);
        saved = write_plan(plan).empty();
        finish_save(!saved);
    }
    index_is_saving = false;
    return saved ? 0 : -1;
}
} // namespace

int Save_Show() { return save_parts(specify_who_to_save_load); }

int save_working_show() { return save_parts(every_part.data()); }

// The copy's memory, ready or on its way: true when it is ready for `bytes`.
bool arena_ready_for(size_t bytes) {
    {
        std::lock_guard<std::mutex> g(arena_lock);
        if (arena.data && arena.size >= bytes) return true;
        if (arena_making) return false;
        unmap_arena(arena); // none yet, or too small: the show grew
        arena_making = true;
    }
    join_arena_maker(); // the last one has ended: it cleared the flag
    std::lock_guard<std::mutex> g(maker_lock);
    arena_maker = std::thread([bytes] {
        Arena made = map_arena(bytes);
        std::lock_guard<std::mutex> g(arena_lock);
        arena = made;
        arena_making = false;
    });
    return false;
}

void release_arena() {
    std::lock_guard<std::mutex> g(arena_lock);
    unmap_arena(arena);
}

bool Save_Show_in_background(void (*done)()) {
    std::lock_guard<std::mutex> guard(writer_lock);
    if (writer_running) return false;
    if (writer.joinable()) writer.join();
    if (!arena_ready_for(snapshot_bytes())) return false; // the copy's memory is being made
    bool was_saving = index_is_saving;
    index_is_saving = true;
    std::string name;
    if (!begin_save(&name)) {
        index_is_saving = was_saving;
        return true;
    }
    auto plan = std::make_shared<save_plan>(capture_show(name, true, every_part.data()));
    index_is_saving = was_saving;
    writer_running = true;
    writer = std::thread([plan, done] {
        finish_save(!write_plan(*plan).empty());
        release_arena();
        writer_running = false;
        if (done) done();
    });
    return true;
}

bool show_save_in_progress() { return writer_running; }

std::string rescue_working_show() {
    std::string name = working_show_name();
    if (!show_name_is_valid(name.c_str())) name = "last_save";
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::vector<std::string> places{std::string(mondirectory) + "rescued_shows"};
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        places.push_back(std::string(state) + "/ombrelux/rescued_shows");
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        places.push_back(std::string(home) + "/.local/state/ombrelux/rescued_shows");
    const save_plan plan = capture_show(name, false, every_part.data());
    for (const std::string& place : places) {
        // each folder of the way, made where missing
        for (size_t slash = place.find('/', 1); slash != std::string::npos;
             slash = place.find('/', slash + 1))
            file_layer_make_dir(place.substr(0, slash).c_str());
        const std::string folder = place + "/" + name + "-" + stamp;
        if (!file_layer_make_dir(place.c_str()) || !file_layer_make_dir(folder.c_str())) continue;
        if (write_items(plan, folder).empty() && file_layer_sync_filesystem(folder.c_str())) {
            log_failure("Show rescued in " + folder + ": copy it into " + saves_folder() + " to load it");
            report_printf(true, "Show rescued in %s", folder.c_str());
            report_advance();
            return folder;
        }
        file_layer_remove_tree(folder.c_str());
    }
    log_failure("Show not rescued: no folder could hold it (" + file_layer_failure_reason() + ")");
    return "";
}

std::string show_save_failure() {
    std::lock_guard<std::mutex> guard(failure_lock);
    return last_failure;
}

void prepare_show_snapshot() {
    wait_for_show_save(); // a maker under way ends there too
    const size_t bytes = snapshot_bytes();
    std::lock_guard<std::mutex> g(arena_lock);
    if (arena.data && arena.size >= bytes) return;
    unmap_arena(arena);
    arena = map_arena(bytes);
}

void wait_for_show_save() {
    {
        std::lock_guard<std::mutex> guard(writer_lock);
        if (writer.joinable()) writer.join();
    }
    join_arena_maker();
}

namespace {
// Runs op with nomduspectacle holding name, then gives the working folder name back.
int with_show_name(const char* name, int (*op)()) {
    char aside[SHOW_NAME_SIZE];
    memcpy(aside, nomduspectacle, sizeof aside);
    snprintf(nomduspectacle, sizeof nomduspectacle, "%s", name);
    const int result = op();
    memcpy(nomduspectacle, aside, sizeof aside);
    return result;
}

bool refuse_name(const char* name) {
    if (show_name_is_valid(name)) return false;
    status_printf(">> Show name refused: %s", name);
    clear_report_string();
    idf = 0;
    report_printf(true, "Show name refused: %s", name);
    finish_save(false);
    return true;
}
} // namespace

int save_the_show(char* name) {
    if (refuse_name(name)) return -1;
    index_is_saving = true;
    const bool saved = with_show_name(name, Save_Show) == 0;
    if (saved) {
        status_printf(">> Saved %s  at %s", name, tmp_time);
        snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "Saved in %s", name);
        write_show_coming_from();
    } else {
        status_printf(">> %s NOT saved at %s: %s", name, tmp_time, show_save_failure().c_str());
    }
    index_is_saving = false;
    return saved ? 0 : -1;
}

int load_the_show(char* name) {
    if (refuse_name(name)) return -1;
    // A name with no show behind it would reset the show in memory and read nothing back.
    recover_unfinished_save(name);
    if (!file_layer_is_dir(show_folder_path(name).c_str())) {
        status_printf(">> Show not found: %s", name);
        clear_report_string();
        idf = 0;
        report_printf(true, "Show not found: %s", name);
        detect_error_on_save_load();
        return -1;
    }
    index_is_saving = true;
    with_show_name(name, Load_Show);
    status_printf(">> Loaded %s  at %s", name, tmp_time);
    index_is_saving = false;
    index_show_save_load_report = true;
    there_is_change_on_show_save_state = true;
    snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "Loaded from in %s", name);
    write_show_coming_from();
    show_event(ShowEvent::after_load, SHOW_NAMED); // its report shown once
    return 0;
}

int do_wizard_reload_from_disk() {
    index_save_global_is = false;
    set_all_saves_indexes_at(false);
    for (int p = part_memories; p <= part_mem_manual; p++) specify_who_to_save_load[p] = true;
    index_is_saving = true;
    Load_Show();
    index_is_saving = false;
    set_all_saves_indexes_at(true);
    index_save_global_is = true;
    return 0;
}
