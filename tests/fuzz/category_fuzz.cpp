// The category input file reader, over proteins named like those of the fixtures.
#include "common/records.h"
#include "ontology/read_categories.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_protein.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  records<fuzz_protein> proteins;
  // The names match the fixtures, so input lines naming p1 to p8 reach known proteins and any
  // other name is unknown.
  for (const char* name : {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}) {
    proteins.push_back(new fuzz_protein);
    proteins.back()->name = name;
  }
  records<s_category> categories;
  std::istringstream in(fuzz_text(data, size));
  // After a successful read, each protein must hold exactly one membership code per category read.
  // A mismatch traps.
  if (read_categories(in, proteins, categories)) {
    for (const fuzz_protein* p : proteins)
      if (p->membership.size() != categories.size()) __builtin_trap();
  }
  // Runs whether or not the read succeeded, so the report also sees a partly filled category list.
  report_categories(true, categories);
  return 0;
}
