// Brastowel's and Calvendo's FASTA reader; the first byte picks the sequence kind.
#include "common/records.h"
#include "sequence/misc.h"
#include "sequence/read_fasta.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  silence_console();
  static const int kinds[] = {sequence_protein, sequence_5utr, sequence_3utr};
  const int kind = kinds[data[0] % 3];
  // A small limit so that short inputs reach the shortening branch too.
  const int limit = (data[0] & 4) ? 16 : brastowel_residue_limit;
  std::istringstream in(fuzz_text(data + 1, size - 1));
  records<s_sequence> sequences;
  const int count = read_FASTA(in, sequences, kind, limit);
  if (count != static_cast<int>(sequences.size())) __builtin_trap();
  for (const s_sequence* s : sequences)
    if (s->length != static_cast<int>(s->residues.size()) || s->length > limit) __builtin_trap();
  return 0;
}
