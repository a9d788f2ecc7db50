// The NOA reader of the program it is built for: NOA_READER names Brastowel's or Calvendo's header
// and NOA_PROGRAM its namespace.
#include NOA_READER
#include "common/records.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  std::istringstream in(fuzz_text(data, size));
  records<s_element> elements;
  const int count = NOA_PROGRAM::read_elements(in, elements);
  if (count != static_cast<int>(elements.size())) __builtin_trap();
  for (const s_element* e : elements)
    if (e->motif && e->motif->length != static_cast<int>(e->motif->masks.size())) __builtin_trap();
  return 0;
}
