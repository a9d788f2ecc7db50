// The OBO term hierarchy reader, and the expansion over what it read.
#include "common/records.h"
#include "ontology/read_obo.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/hierarchy_use.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  std::istringstream in(fuzz_text(data, size));
  records<s_term> terms;
  read_obo(in, terms);
  for (const s_term* t : terms)
    if (t->num_parents != static_cast<int>(t->parents.size()) || t->num_parents > max_parents) __builtin_trap();
  use_hierarchy(terms);
  return 0;
}
