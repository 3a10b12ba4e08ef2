// The PDF export of the show: the document printed section by section through libharu, written
// to a temporary sibling in import_export/pdf/ and renamed over the chosen name once complete.
// Runs in the thread that confirmed the export (main thread or fast input tick).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/tables.h"
#include "storage/import_export.h"
#include "storage/pdf/pdf_writer.h"
#include "storage/pdf/printers.h"
#include "storage/pdf/sections.h"
#include "storage/show/show_folder.h"
#include "storage/tables.h"
#include "ui/status.h"
#include "ui/tables.h"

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

void library_error(const pdf_writer& w) {
    status_printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(w.error_no()),
                  static_cast<unsigned>(w.detail_no()));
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
} // namespace

void print_pdf_document(pdf_document& d, std::string_view title) {
    d.first_page(title, versionis);
    for (int f = 0; f < PDF_SHOWN_FLAGS && !d.page.failed(); f++)
        if (specify_who_to_save_PDF[f] && printers[f]) printers[f](d);
    d.page.font(10);
    d.write_page_number();
}

int do_pdf_export() {
    const saving_guard saving;
    const std::string name(importfile_name, strnlen(importfile_name, sizeof importfile_name));
    if (!name_is_one_folder_entry(name.c_str(), sizeof importfile_name)) {
        status_printf("ERROR: \"%s\" is not a file name of the pdf folder", name.c_str());
        return 1;
    }
    const std::string folder = std::string(mondirectory) + "import_export/pdf/";
    if (!is_folder(folder)) {
        status_printf("ERROR: the folder %s is missing", folder.c_str());
        return 1;
    }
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
        library_error(w);
        std::remove(partial.c_str());
        return 1;
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        status_printf("ERROR: the pdf %s could not be written", target.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
