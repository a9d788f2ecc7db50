/*
 * Reference scan used to check the program's search. is_motif_present tries every start with
 * compare_sequence and stops at the first match. write_output_direct writes the header, then one
 * NULL row per sequence, then a row for each element with a motif and each sequence of that
 * motif's kind that carries it.
 */
#include "direct_search.h"

#include "common/misc.h"

namespace brastowel {

int is_motif_present(const s_sequence& sequence, const s_motif& motif) {
  const int length = sequence.length;
  const int m = motif.length;
  // This test runs before the empty-motif case, so a length-0 motif matches every sequence,
  // including an empty one (0 - 0 + 1 = 1).
  if (length - m + 1 <= 0) return 0;
  if (m == 0) return 1;
  for (int k = 0; k <= length - m; ++k)
    if (compare_sequence(motif.masks.data(), sequence.residues.data() + k, m)) return 1;
  return 0;
}

void write_output_direct(std::ostream& out, const std::vector<s_sequence*>& sequences,
                         const std::vector<s_element*>& elements) {
  static const char* const words[4] = {"OTHER", "5'MOTIF", "3'MOTIF", "PMOTIF"};
  out << "$Gene\tMethod\tMotif\tStatus\n";
  for (const s_sequence* s : sequences) out << s->name << "\tBrastowel\tNULL\tT\n";
  for (const s_element* e : elements) {
    // Type-0 elements and elements without a motif produce no rows.
    if (e->type == 0 || !e->motif) continue;
    for (const s_sequence* s : sequences)
      if (s->kind == e->motif->kind && is_motif_present(*s, *e->motif))
        out << s->name << '\t' << words[e->motif->kind] << '\t' << e->name << "\tT\n";
  }
}

}  // namespace brastowel
