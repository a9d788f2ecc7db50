// The BLAST tabular reader and the paralog removal it drives.
#include <cstdlib>

#include "common/records.h"
#include "ontology/read_blast.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_protein.h"

// Eight proteins, p1 to p8, are built in each of the three categories. Each one's membership codes
// follow the bits of its index, so the set covers every in/out pattern.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  // Seeds rand with a fixed value so that any rand-based choice made while reading repeats for the
  // same input, which keeps a crash reproducible.
  std::srand(1);
  const int num_categories = 3;
  records<fuzz_protein> proteins;
  const char* names[] = {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
  for (int i = 0; i < 8; ++i) {
    fuzz_protein* p = new fuzz_protein;
    p->name = names[i];
    p->membership.assign(num_categories, 0);
    // Bit c of i gives code 2 (member) or 0. For example, i = 5 (binary 101) puts p6 in categories
    // 0 and 2 but not 1.
    for (int c = 0; c < num_categories; ++c) p->membership.set(c, static_cast<signed char>(((i >> c) & 1) * 2));
    // Only p1 has no memberships, so it alone gets zero direct assignments.
    p->num_direct = i == 0 ? 0 : 1;
    proteins.push_back(p);
  }
  std::istringstream in(fuzz_text(data, size));
  read_blast_file(in, proteins, num_categories);
  return 0;
}
