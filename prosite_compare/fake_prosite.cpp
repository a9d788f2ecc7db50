#include "prosite_compare/fake_prosite.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "common/progress.h"
#include "prosite_compare/motif_windows.h"

namespace calvendo {

int prosite_from_motifs(const std::vector<s_sequence*>& sequences, prosite_instances& instances,
                        std::vector<s_prosite*>& patterns, const std::vector<s_element*>& elements) {
  std::cout << "Creating the PROSITE patterns from input motifs..." << '\n' << std::flush;
  const residue_index index(sequences);
  const std::size_t base = patterns.size();
  // Motifs are scanned in blocks, protein by protein, so that a protein's residues are fetched
  // once per block. A protein's list grows in element order as in a scan motif by motif; only
  // the warnings wait, to come out in that order.
  const std::size_t block = 64;
  std::vector<residue_index::plan> plans(block);
  std::vector<std::vector<std::string>> warnings(block);
  std::vector<int> windows;
  progress percent(elements.size());
  for (std::size_t first = 0; first < elements.size(); first += block) {
    const std::size_t size = std::min(block, elements.size() - first);
    for (std::size_t b = 0; b < size; ++b) {
      const s_element& element = *elements[first + b];
      s_prosite* pattern = new s_prosite;
      pattern->name = element.name;
      patterns.push_back(pattern);
      if (element.motif) plans[b] = index.make_plan(*element.motif);
      warnings[b].clear();
    }
    for (std::size_t i = 0; i < sequences.size(); ++i) {
      std::vector<s_prosite_instance>& list = instances[i];
      for (std::size_t b = 0; b < size; ++b) {
        const s_motif* motif = elements[first + b]->motif.get();
        if (!motif) continue;
        index.find_windows(i, plans[b], windows);
        for (int w : windows) {
          if (list.size() >= static_cast<std::size_t>(max_instances)) {
            warnings[b].push_back(sequences[i]->name);
            break;
          }
          list.push_back({patterns[base + first + b], w, w + motif->length - 1});
        }
      }
    }
    for (std::size_t b = 0; b < size; ++b) {
      for (const std::string& name : warnings[b])
        std::cout << "WARNING: " << name << " has too many motif instances." << '\n';
      percent.done(first + b + 1);
    }
  }
  return static_cast<int>(elements.size());
}

}  // namespace calvendo
