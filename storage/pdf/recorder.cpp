// The recording back end of the PDF page layer, read by tests.
#include "storage/pdf/page.h"

const pdf_mark* pdf_recorder::find_text(std::string_view words) const {
    for (const pdf_mark& m : marks)
        if (m.kind == pdf_mark::text && m.words == words) return &m;
    return nullptr;
}

std::vector<std::string> pdf_recorder::texts() const {
    std::vector<std::string> out;
    for (const pdf_mark& m : marks)
        if (m.kind == pdf_mark::text) out.push_back(m.words);
    return out;
}
