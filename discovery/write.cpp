/*
 * Renders Tessorwind's results as text. write_AA turns one position's residue mask into a
 * character or a bracketed set, and write_motif repeats it along a motif. Each file writer prints
 * its header, then lines for the first count motifs. write_se also builds a window index over
 * every protein, sized to the longest of those motifs, and prints one line per protein that
 * carries each motif, reusing one carrier list and one scratch across all lookups.
 */
#include "discovery/write.h"

#include <algorithm>

#include "common/bits.h"
#include "common/frame.h"
#include "discovery/window_index.h"
#include "sequence/misc.h"

namespace tessorwind {

namespace {
// The readers' alphabet, so that a written mask reads back to itself.
const char (&lcl_print_AA_templates)[21] = lcl_aa_templates;
}  // namespace

void write_AA(std::ostream& stream, residue_mask mask) {
  if (mask == aa_mask_any) {
    stream << '.';
    return;
  }
  // Only the 20 letter bits are counted, so a mask holding no letter bit prints '?' whatever else
  // it holds.
  int bits = 0;
  for (int b = 0; b < 20; ++b)
    if (mask & (residue_mask(1) << b)) ++bits;
  if (bits == 0) {
    stream << '?';
  } else if (bits == 1) {
    stream << lcl_print_AA_templates[lowest_bit(mask)];  // the letters hold the lowest bits
  } else {
    // Several letters print in bit order: for example, bits 0 and 3 give '[', the letter at 0, the
    // letter at 3, then ']'.
    stream << '[';
    for (int b = 0; b < 20; ++b)
      if (mask & (residue_mask(1) << b)) stream << lcl_print_AA_templates[b];
    stream << ']';
  }
}

void write_motif(std::ostream& stream, const residue_mask* masks, int length) {
  for (int j = 0; j < length; ++j) write_AA(stream, masks[j]);
}

void write_motifs(std::ostream& stream, const std::vector<s_motif*>& motifs, int count,
                  const std::vector<s_category*>& categories) {
  stream << "MOTIF\tCATEGORY\tP-VALUE\tQ-VALUE\tTABLE" << '\n';
  for (int i = 0; i < count; ++i) {
    const s_motif& m = *motifs[i];
    write_motif(stream, m.masks.data(), m.length);
    stream << '\t' << categories[m.category]->name << '\t';
    put_double(stream, m.p) << '\t';
    // The four table counts print row 0 then row 1, separated by slashes.
    put_double(stream, m.q) << '\t' << m.table[0][0] << '/' << m.table[0][1] << '/' << m.table[1][0] << '/'
                           << m.table[1][1] << '\n';
  }
}

void write_se(std::ostream& stream, const std::vector<s_motif*>& motifs, int count,
              const std::vector<s_protein*>& proteins) {
  stream << "$Protein\tMethod\tMotif\tStatus" << '\n';
  for (const s_protein* p : proteins) stream << p->name << "\tTessorwind\tNULL\tT" << '\n';
  // Every protein, whatever its categories, is looked up among its windows.
  int longest = 1;
  // Starting at 1 keeps the longest window positive when count is 0, and taking the maximum lets
  // get accept every motif length below.
  for (int i = 0; i < count; ++i) longest = std::max(longest, motifs[i]->length);
  protein_windows windows(proteins, std::vector<char>(proteins.size(), 1), longest);
  std::vector<int> carriers;
  carrier_scratch scratch;
  for (int i = 0; i < count; ++i) {
    const s_motif& m = *motifs[i];
    // find_carriers refills carriers with ascending protein indices, each once, so a protein is
    // listed at most once per motif.
    windows.get(m.length, wildcard_positions(m.masks.data(), m.length)).find_carriers(m.masks.data(), carriers, scratch);
    for (int j : carriers) {
      stream << proteins[j]->name << "\tTessorwind\t";
      write_motif(stream, m.masks.data(), m.length);
      stream << "\tT" << '\n';
    }
  }
}

void write_noa(std::ostream& stream, const std::vector<s_motif*>& motifs, int count) {
  stream << "$SequenceElementType (class=java.lang.String)" << '\n';
  for (int i = 0; i < count; ++i) {
    write_motif(stream, motifs[i]->masks.data(), motifs[i]->length);
    stream << " = PMOTIF" << '\n';
  }
}

}  // namespace tessorwind
