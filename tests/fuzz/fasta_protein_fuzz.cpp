// Tessorwind's protein FASTA reader.
#include "common/records.h"
#include "discovery/read_fasta.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_console();
  std::istringstream in(fuzz_text(data, size));
  records<tessorwind::s_protein> proteins;
  // The returned count must equal the number of records stored.
  const int count = tessorwind::read_FASTA(in, proteins);
  if (count != static_cast<int>(proteins.size())) __builtin_trap();
  // Each stored protein's length must match its residue count and stay within
  // tessorwind::max_protein_length, whatever the input sequence length.
  for (const tessorwind::s_protein* p : proteins)
    if (p->length != static_cast<int>(p->residues.size()) || p->length > tessorwind::max_protein_length)
      __builtin_trap();
  return 0;
}
