// Progress messages, the notice box and the log file.
#include "core/messages.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/command_hook.h"
#include "core/tables/core.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"

bool index_do_quick_save = false;

namespace {
// Static initialisation runs on the program's first thread, which is the paint thread.
const std::thread::id g_main_thread = std::this_thread::get_id();
// The three lines of one message stay together when two threads log at once.
std::mutex g_log_mutex;

// Takes no lock itself: the caller holds g_log_mutex, which is not recursive, so that several
// lines can be written under one lock.
void append_line_locked(const std::string& line) {
    const std::string path = std::string(mondirectory) + "log_file.txt";
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

// The first n bytes; a UTF-8 sequence cut in its middle is dropped whole.
std::string cut(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    // s[end] is the first byte dropped. While it is a continuation byte the cut falls inside a
    // sequence, so end steps back to the lead byte, which is dropped too: a two-byte letter at 63
    // and 64 with n = 64 leaves 63 bytes.
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}
} // namespace

bool on_main_thread() { return std::this_thread::get_id() == g_main_thread; }

int ui_screen_width() { return largeur_ecran > 0 ? largeur_ecran : gfx::screen_width(); }
int ui_screen_height() { return hauteur_ecran > 0 ? hauteur_ecran : gfx::screen_height(); }

void write_text_to_log_file(const std::string& line) {
    std::lock_guard lock(g_log_mutex);
    append_line_locked(line);
}

// The append gives up silently when the file cannot be opened; the stderr line is printed all the
// same.
void log_failure(const std::string& line) {
    write_text_to_log_file(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

namespace {
// Draws without swapping: the callers check for the main thread first and call gfx::refresh()
// afterwards.
void draw_progress_box(const std::string& m) {
    const int W = ui_screen_width(), H = ui_screen_height();
    if (!index_do_quick_save && command_hook.title_screen) command_hook.title_screen();
    gfx::rect_fill(W / 2 - 200, H / 2 - 100, 400, 70, CouleurSurvol, 15);
    gfx::rect_outline(W / 2 - 200, H / 2 - 100, 400, 70, CouleurLigne, 15, 3 * epaisseur_ligne_fader);
    neuro.Print(m, W / 2 - 150, H / 2 - 60);
}
} // namespace

void save_load_print_to_screen(const std::string& message) {
    const std::string m = cut(message, PROGRESS_MESSAGE_MAX);
    if (on_main_thread()) draw_progress_box(m);
    {
        std::lock_guard lock(g_log_mutex);
        append_line_locked("");
        append_line_locked(m);
        // rep is read up to its terminator or its full size, so a path that fills the array is not
        // read past its end.
        append_line_locked(cut(std::string(rep, strnlen(rep, sizeof rep)), sizeof rep));
    }
    // The swap comes after the lock is released, so a thread waiting to log does not wait for the
    // screen too.
    if (on_main_thread()) gfx::refresh();
}

void show_progress_box(const std::string& message) {
    if (!on_main_thread()) return;
    draw_progress_box(cut(message, PROGRESS_MESSAGE_MAX));
    gfx::refresh();
}

// Unlike show_progress_box, this neither checks the thread nor swaps: the caller must be on the
// paint thread, and the notice appears with the next gfx::refresh().
void Procedure(const std::string& title, const std::string& text) {
    const int x = window_proc_x, y = window_proc_y;
    gfx::rect_fill(x, y, 400, 70, CouleurBleuProcedure, 15);
    gfx::rect_outline(x, y, 400, 70, CouleurLigne, 15);
    neuro.Print(cut(title, NOTICE_TITLE_MAX), x + 120, y + 20);
    petitchiffre.Print(cut(text, NOTICE_TEXT_MAX), x + 20, y + 45);
}
