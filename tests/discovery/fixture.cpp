/*
 * Helpers for the search tests: build proteins in memory as the reader would code them, derive the
 * gold-standard fields the search reads, and pull lines and motif expressions out of captured
 * console text.
 */
#include "fixture.h"

#include <sstream>

#include "discovery/write.h"
#include "sequence/misc.h"
#include "ontology/plain_codes.h"

tessorwind::s_protein* make_protein(const std::string& name, const std::string& residues,
                        const std::vector<signed char>& membership) {
  tessorwind::s_protein* p = new tessorwind::s_protein;
  p->name = name;
  for (char c : residues) {
    const residue_mask m = code_aa(c);
    // A letter code_aa does not know (code 0) becomes the any-residue mask, as X does.
    p->residues.push_back(m ? m : aa_mask_any);
  }
  p->length = static_cast<int>(p->residues.size());
  p->membership = packed_codes(membership);
  return p;
}

// num_direct counts codes above 0, and in_gstd is set when any code is 0 or more. A protein with
// only negative codes, such as -2, stays outside the gold standard.
void set_gold_standard(std::vector<tessorwind::s_protein*>& proteins) {
  for (tessorwind::s_protein* p : proteins) {
    p->num_direct = 0;
    p->in_gstd = 0;
    for (signed char s : plain_codes(p->membership)) {
      if (s > 0) ++p->num_direct;
      if (s >= 0) p->in_gstd = 1;
    }
  }
}

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<std::string> added_motifs(const std::string& console) {
  std::vector<std::string> motifs;
  for (const std::string& line : lines_with(console, ") was added to the list (p="))
    motifs.push_back(line.substr(0, line.find(' ')));
  return motifs;
}

std::string motif_text(const tessorwind::s_motif& m) {
  std::ostringstream s;
  tessorwind::write_motif(s, m.masks.data(), m.length);
  return s.str();
}
