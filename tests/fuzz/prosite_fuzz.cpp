// Calvendo's PROSITE input reader, over the proteins of the fixture FASTA file; the hits it
// stores unchecked then go through the overlap test with the fixture motifs.
#include "common/records.h"
#include "prosite_compare/match_maker.h"
#include "prosite_compare/read_noa.h"
#include "prosite_compare/read_prosite.h"
#include "sequence/misc.h"
#include "sequence/read_fasta.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string fasta = fixture_text("prosite_compare/data/small.fasta");
  static const std::string noa = fixture_text("prosite_compare/data/small.noa");
  silence_console();
  records<s_sequence> sequences;
  std::istringstream fasta_in(fasta);
  read_FASTA(fasta_in, sequences, sequence_protein, calvendo_residue_limit);
  calvendo::prosite_instances instances(sequences.size());
  records<calvendo::s_prosite> patterns;
  std::istringstream in(fuzz_text(data, size));
  const int count = calvendo::read_prosite(in, sequences, instances, patterns);
  if (count != static_cast<int>(patterns.size())) __builtin_trap();
  for (const std::vector<calvendo::s_prosite_instance>& list : instances)
    if (list.size() > static_cast<std::size_t>(calvendo::max_instances)) __builtin_trap();
  records<s_element> elements;
  std::istringstream noa_in(noa);
  calvendo::read_elements(noa_in, elements);
  std::ostringstream table;
  calvendo::write_matches(table, elements, sequences, instances, patterns);
  return 0;
}
