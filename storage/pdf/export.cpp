// The PDF export of the show: the document printed section by section through libharu, written
// to a temporary sibling in import_export/pdf/ and renamed over the chosen name once complete.
// do_pdf_export runs in its caller's thread; start_pdf_export on a thread of its own that
// holds the tables' lock only while the printers read the tables.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/tables/core.h"
#include "core/ticks.h"
#include "storage/import_export.h"
#include "storage/pdf/pdf_writer.h"
#include "storage/pdf/printers.h"
#include "storage/pdf/sections.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "core/status.h"
#include "core/tables/ui.h"

namespace {
// The timer tasks leave the show's tables alone from the start of the export to every way out.
struct saving_guard {
    saving_guard() { index_is_saving = true; }
    ~saving_guard() { index_is_saving = false; }
    saving_guard(const saving_guard&) = delete;
    saving_guard& operator=(const saving_guard&) = delete;
};

bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void library_error(unsigned long error_no, unsigned long detail_no) {
    status_printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(error_no),
                  static_cast<unsigned>(detail_no));
}

using section_printer = void (*)(pdf_document&);
// By flag; nullptr: the flag prints nothing.
const section_printer printers[PDF_SHOWN_FLAGS] = {
    print_pdf_memories,
    [](pdf_document& d) { print_pdf_channel_views(d, specify_who_to_save_PDF[0]); },
    print_pdf_channels,
    print_pdf_patch_per_channels,
    print_pdf_patch_per_dimmers,
    print_pdf_bangers,
    print_pdf_audio_folder,
    print_pdf_faders,
    print_pdf_chasers,
    print_pdf_trichromy,
    print_pdf_video_tracking,
    print_pdf_grid_players,
    print_pdf_mover,
    print_pdf_echo,
    print_pdf_draw,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // flags 15..20 gate nothing
    print_pdf_arduino,
    print_pdf_midi_assignments,
    print_pdf_remote,
};

// Between the printers and the library: the marks are kept while the printers read the tables,
// then handed to the library with the tables' lock released, so the ticks, the MIDI events and
// the paint pass go on while the document is written.
class sliced_page final : public pdf_page {
public:
    sliced_page(pdf_writer& w, std::unique_lock<std::mutex>& tables, const std::atomic<bool>& stop,
                std::atomic<int>& handed_on)
        : w_(w), tables_(tables), stop_(stop), handed_on_(handed_on) {}

    void add_page() override {
        push({mark::add_page});
        pages_++;
    }
    void font(float size) override { push({mark::font, size}); }
    void text(float x, float y, std::string_view utf8) override {
        mark m{mark::text, x, y};
        m.words = utf8;
        push(std::move(m));
    }
    void stroke_colour(pdf_colour c) override { push({mark::stroke, 0, 0, 0, 0, c}); }
    void fill_colour(pdf_colour c) override { push({mark::fill, 0, 0, 0, 0, c}); }
    void line_width(float w) override { push({mark::width, w}); }
    void line_cap(pdf_cap cap) override { push({mark::cap, 0, 0, 0, 0, {}, cap}); }
    void line(float x0, float y0, float x1, float y1) override { push({mark::line, x0, y0, x1, y1}); }
    void rect(float x, float y, float w, float h, pdf_paint paint) override {
        push({mark::rect, x, y, w, h, {}, pdf_cap::butt, paint});
    }
    bool failed() const override { return stopped_ || w_.failed(); }

    // What is kept goes to the library, the lock released meanwhile.
    void flush() {
        tables_.unlock();
        for (const mark& m : marks_) play(m);
        marks_.clear();
        handed_on_ = pages_;
        stopped_ = stopped_ || stop_;
        tables_.lock();
        held_since_ = std::chrono::steady_clock::now();
    }
    void long_scan_ahead() override {
        if (held_too_long()) flush();
    }
    bool stopped() const { return stopped_; }

private:
    struct mark {
        enum kind_t { add_page, font, text, stroke, fill, width, cap, line, rect } kind;
        float a = 0, b = 0, c = 0, d = 0;
        pdf_colour colour{};
        pdf_cap cap_ = pdf_cap::butt;
        pdf_paint paint = pdf_paint::stroke;
        std::string words{};
    };
    // The marks printed in one hold of the lock: a fraction of a millisecond of the printers,
    // then about a millisecond of the library's work with the lock free for the ticks; a slice
    // of slow printing ends after 2 ms all the same.
    static constexpr size_t MARKS_HELD = 1024;
    static constexpr std::chrono::milliseconds LONGEST_HOLD{2};
    bool held_too_long() const { return std::chrono::steady_clock::now() - held_since_ > LONGEST_HOLD; }
    void push(mark m) {
        if (stopped_) return;
        marks_.push_back(std::move(m));
        if (marks_.size() >= MARKS_HELD || (marks_.size() % 16 == 0 && held_too_long())) flush();
    }
    void play(const mark& m) {
        switch (m.kind) {
        case mark::add_page: w_.add_page(); break;
        case mark::font: w_.font(m.a); break;
        case mark::text: w_.text(m.a, m.b, m.words); break;
        case mark::stroke: w_.stroke_colour(m.colour); break;
        case mark::fill: w_.fill_colour(m.colour); break;
        case mark::width: w_.line_width(m.a); break;
        case mark::cap: w_.line_cap(m.cap_); break;
        case mark::line: w_.line(m.a, m.b, m.c, m.d); break;
        case mark::rect: w_.rect(m.a, m.b, m.c, m.d, m.paint); break;
        }
    }
    pdf_writer& w_;
    std::unique_lock<std::mutex>& tables_;
    const std::atomic<bool>& stop_;
    std::atomic<int>& handed_on_; // pages begun and handed to the library
    int pages_ = 0;
    std::vector<mark> marks_;
    std::chrono::steady_clock::time_point held_since_ = std::chrono::steady_clock::now();
    bool stopped_ = false;
};

// The name and the folder of an export, or false with the status line saying why.
bool export_target(std::string& name, std::string& folder) {
    name.assign(importfile_name, strnlen(importfile_name, sizeof importfile_name));
    if (!name_is_one_folder_entry(name.c_str(), sizeof importfile_name)) {
        status_printf("ERROR: \"%s\" is not a file name of the pdf folder", name.c_str());
        return false;
    }
    folder = std::string(mondirectory) + "import_export/pdf/";
    if (!is_folder(folder)) {
        status_printf("ERROR: the folder %s is missing", folder.c_str());
        return false;
    }
    return true;
}

// The partial file renamed over the name; 1 with the status line when it could not be.
int put_in_place(const std::string& partial, const std::string& target) {
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        status_printf("ERROR: the pdf %s could not be written", target.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}

std::mutex export_thread_lock; // start and stop
std::thread export_thread;
std::atomic<bool> export_running{false}, export_stop{false};
std::atomic<int> export_pages{0};

// The background export: the tables read under tables (held on entry and on return), the
// library's work and the file's writing with it released.
int write_pdf_in_slices(const std::string& name, const std::string& folder,
                        std::unique_lock<std::mutex>& tables) {
    auto w = std::make_unique<pdf_writer>();
    if (!w->created()) {
        status_printf("error: cannot create PdfDoc object\n");
        return 1;
    }
    sliced_page pages(*w, tables, export_stop, export_pages);
    pdf_document d(pages);
    print_pdf_document(d, name);
    pages.flush();
    const std::string target = folder + name, partial = folder + "." + name + ".partial";
    if (pages.stopped()) return 1;
    tables.unlock();
    const bool saved = w->save(partial);
    const unsigned long error_no = w->error_no(), detail_no = w->detail_no();
    w.reset(); // freeing thousands of pages takes a while too
    tables.lock();
    if (!saved) {
        library_error(error_no, detail_no);
        std::remove(partial.c_str());
        return 1;
    }
    return put_in_place(partial, target);
}
} // namespace

void print_pdf_document(pdf_document& d, std::string_view title) {
    d.first_page(title, versionis);
    for (int f = 0; f < PDF_SHOWN_FLAGS && !d.page.failed(); f++)
        if (specify_who_to_save_PDF[f] && printers[f]) printers[f](d);
    d.last_page_number();
}

int do_pdf_export() {
    const saving_guard saving;
    std::string name, folder;
    if (!export_target(name, folder)) return 1;
    pdf_writer w;
    if (!w.created()) {
        status_printf("error: cannot create PdfDoc object\n");
        return 1;
    }
    pdf_document d(w);
    print_pdf_document(d, name);
    // A failed export leaves the old file as it was.
    const std::string target = folder + name, partial = folder + "." + name + ".partial";
    if (!w.save(partial)) {
        library_error(w.error_no(), w.detail_no());
        std::remove(partial.c_str());
        return 1;
    }
    return put_in_place(partial, target);
}

int start_pdf_export(void (*done)(int result)) {
    // Never waits here: the caller holds the tables' lock, which a stop's join may be waiting for.
    std::unique_lock<std::mutex> guard(export_thread_lock, std::try_to_lock);
    if (!guard.owns_lock() || export_running) {
        status_printf(">>PDF export still running");
        return 1;
    }
    std::string name, folder;
    if (!export_target(name, folder)) return 1;
    if (export_thread.joinable()) export_thread.join(); // it has let go of the tables' lock
    export_stop = false;
    export_pages = 0;
    export_running = true;
    try {
        export_thread = std::thread([name, folder, done] {
            {
                std::unique_lock<std::mutex> tables(tables_lock);
                int result = 1;
                try {
                    result = write_pdf_in_slices(name, folder, tables);
                } catch (const std::exception&) { // out of memory: the old file stays
                    if (!tables.owns_lock()) tables.lock();
                    std::remove((folder + "." + name + ".partial").c_str());
                    status_printf("ERROR: the pdf %s could not be written", (folder + name).c_str());
                }
                if (!export_stop && done) done(result);
            }
            export_running = false;
        });
    } catch (const std::exception&) {
        export_running = false;
        status_printf("ERROR: the pdf %s could not be written", (folder + name).c_str());
        return 1;
    }
    return 0;
}

bool pdf_export_running() { return export_running; }

int pdf_export_pages() { return export_pages; }

void stop_pdf_export() {
    std::lock_guard<std::mutex> guard(export_thread_lock);
    export_stop = true;
    if (export_thread.joinable()) export_thread.join();
    export_stop = false;
}
