// The gel catalogue of ressources/ through its reader, then a gel called into the colour mixer.
#include <cstdint>
#include <string>

#include "faders/colour.h"
#include "faders/tables.h"
#include "storage/report.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file(fuzz::program_folder() + "ressources/gel_list_num_order.txt", data, size);
  idf = 0;
  load_gel_list_numerical();
  for (int brand = 0; brand < NB_GEL_BRANDS; brand++) report_gels_to_rvb_trichro(brand, 0);
  return 0;
}
