// Lumiquex's SE reader.
#include "classifier/read_elements.h"
#include "common/records.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  std::istringstream in(fuzz_text(data, size));
  records<s_protein> proteins;
  records<s_element> elements;
  if (read_elements(in, proteins, elements, nullptr)) {
    for (const s_protein* p : proteins)
      if (p->has_element.size() != elements.size() || p->num_elements > static_cast<int>(elements.size()))
        __builtin_trap();
  }
  return 0;
}
