// The gel catalogue of ressources/ through its reader, then gels called into the colour mixer
// from a row and from a search, with and without the transmission.
#include <cstdint>
#include <cstdio>
#include <string>

#include "faders/colour.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "core/typed_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file(fuzz::program_folder() + "ressources/gel_list_num_order.txt", data, size);
  idf = 0;
  load_gel_list_numerical();
  for (int brand = 0; brand < NB_GEL_BRANDS; brand++) {
    index_gel_type_selected = brand;
    for (bool transmission : {false, true}) {
      index_use_transmission = transmission;
      report_gels_to_rvb_trichro(brand, 0);
      gel_row_click(size % 30);
      char typed[16];
      std::snprintf(typed, sizeof typed, "%d", refs_of_gels[brand][size % 3]);
      set_typed_entry_text(typed);
      gel_reference_search();
    }
  }
  index_use_transmission = false;
  return 0;
}
