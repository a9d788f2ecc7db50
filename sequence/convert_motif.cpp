/*
 * Turns a motif expression into one residue mask per position, where the letters between '[' and
 * ']' are ORed into a single position; the two overloads share convert and differ in alphabet,
 * position limit and whether the element type is kept as the motif's kind.
 */
#include "sequence/convert_motif.h"

#include <iostream>

#include "sequence/misc.h"

namespace {
bool convert(s_motif& motif, const std::string& text, bool amino_acids, int limit) {
  std::vector<residue_mask> scratch;
  int depth = 0;
  int count = 0;
  for (char c : text) {
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else {
      if (count >= limit) {
        std::cout << "WARNING: Motif size exceeds the permitted maximum value. Motif will not be converted." << '\n';
        return false;
      }
      if (scratch.size() <= static_cast<std::size_t>(count)) scratch.resize(static_cast<std::size_t>(count) + 1, 0);
      scratch[static_cast<std::size_t>(count)] |= amino_acids ? get_aa_id(c) : get_base_id(c);
    }
    // Depth -1 (a ']' with no '[') or 2 (a nested '[') fails at once, before motif is touched.
    if (depth != 0 && depth != 1) {
      std::cout << "WARNING: Motif " << text << " does not have the correct format. Motif will not be converted."
                << '\n';
      return false;
    }
    // A position ends when depth is 0 after its character: in "A.[ST]" S and T share position 2,
    // which ']' ends, so length is 3.
    if (depth == 0) ++count;
  }
  scratch.resize(static_cast<std::size_t>(count), 0);
  motif.masks = std::move(scratch);
  motif.length = count;
  return true;
}
}  // namespace

bool convert_to_motif(s_motif& motif, const std::string& text, unsigned char type) {
  if (!convert(motif, text, type == element_pmotif, brastowel_motif_limit)) return false;
  motif.kind = type;
  return true;
}

bool convert_to_motif(s_motif& motif, const std::string& text) {
  return convert(motif, text, true, calvendo_motif_limit);
}
