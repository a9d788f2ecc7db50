#include "scanner/write.h"

#include "scanner/search_motif.h"

namespace {
const char* const lcl_type_words[4] = {"OTHER", "5'MOTIF", "3'MOTIF", "PMOTIF"};
}

void write_motif_instances(std::ostream& out, const std::vector<s_sequence*>& sequences, const s_element& element,
                           const std::vector<int>& carriers) {
  const char* word = lcl_type_words[element.motif->kind];
  for (int s : carriers)
    out << sequences[static_cast<std::size_t>(s)]->name << '\t' << word << '\t' << element.name << "\tT\n";
}

void write_output(std::ostream& out, const std::vector<s_sequence*>& sequences,
                  const std::vector<s_element*>& elements) {
  out << "$Gene\tMethod\tMotif\tStatus\n";
  for (const s_sequence* sequence : sequences) out << sequence->name << "\tBrastowel\tNULL\tT\n";
  const motif_carriers found = find_motif_carriers(sequences, elements);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const int motif = found.motif_of[e];
    if (motif >= 0) write_motif_instances(out, sequences, *elements[e], found.sequences[static_cast<std::size_t>(motif)]);
  }
  out << std::flush;
}
