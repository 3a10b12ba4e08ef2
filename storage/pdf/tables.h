#pragma once
// Tables of the PDF export that the save window shares: the labels of the PDF part selector.

constexpr int NB_PDF_SELECTOR_FLAGS = 24; // specify_who_to_save_PDF entries 0..23 are shown
extern const char* const pdf_selector_labels[NB_PDF_SELECTOR_FLAGS];
