// The overlap count and the motif instances taken literally: every window of every protein
// against every hit of the protein. The reference that the fast versions must equal.
#pragma once

#include <iostream>
#include <ostream>
#include <vector>

#include "common/frame.h"
#include "common/hypergeometric.h"
#include "common/misc.h"
#include "prosite_compare/match_maker.h"

namespace calvendo {

// The patterns' n and k as their counters hold them after the walk, with N and K.
inline motif_counts literal_count_overlaps(const s_motif& motif, const std::vector<s_sequence*>& sequences,
                                           const prosite_instances& instances,
                                           const std::vector<s_prosite*>& patterns) {
  for (s_prosite* pattern : patterns) pattern->num_overlaps = pattern->num_motif_overlaps = 0;
  motif_counts counts;
  const int m = motif.length;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const s_sequence& s = *sequences[i];
    for (int w = 0; w <= s.length - m; ++w) {
      const int present = compare_sequence(motif.masks.data(), s.residues.data() + w, m);
      const int first = w < w + m - 1 ? w : w + m - 1;
      const int last = w < w + m - 1 ? w + m - 1 : w;
      for (const s_prosite_instance& hit : instances[i]) {
        if (hit.start <= last && hit.end >= first) {
          hit.prosite->num_overlaps += 1;
          hit.prosite->num_motif_overlaps += present;
        }
      }
      counts.windows += 1;
      counts.motif_windows += present;
    }
  }
  for (const s_prosite* pattern : patterns) {
    counts.overlaps.push_back(pattern->num_overlaps);
    counts.motif_overlaps.push_back(pattern->num_motif_overlaps);
  }
  return counts;
}

// Appends the instances of pattern for motif as the direct scan finds them, with its warnings.
inline void literal_motif_instances(const s_motif& motif, s_prosite* pattern, const std::vector<s_sequence*>& sequences,
                                    prosite_instances& instances) {
  const int m = motif.length;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const s_sequence& s = *sequences[i];
    for (int w = 0; w <= s.length - m; ++w) {
      if (!compare_sequence(motif.masks.data(), s.residues.data() + w, m)) continue;
      if (instances[i].size() >= static_cast<std::size_t>(max_instances)) {
        std::cout << "WARNING: " << s.name << " has too many motif instances." << '\n';
        break;
      }
      instances[i].push_back({pattern, w, w + m - 1});
    }
  }
}

// write_matches with the literal count: same cutoff, same lines, same percentage lines.
inline void literal_write_matches(std::ostream& out, const std::vector<s_element*>& elements,
                                  const std::vector<s_sequence*>& sequences, const prosite_instances& instances,
                                  const std::vector<s_prosite*>& patterns) {
  const double cutoff = (0.005 / static_cast<double>(elements.size())) / static_cast<double>(patterns.size());
  long long last = 0;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    if (const s_motif* motif = elements[e]->motif.get()) {
      const motif_counts c = literal_count_overlaps(*motif, sequences, instances, patterns);
      for (const s_prosite* p : patterns) {
        const double tail = cumhyper(p->num_motif_overlaps, p->num_overlaps, c.motif_windows, c.windows);
        if (!(tail <= cutoff)) continue;
        out << elements[e]->name << '\t' << p->name << '\t';
        put_double(out, tail);
        out << '\t' << c.windows << '/' << p->num_overlaps << '/' << c.motif_windows << '/' << p->num_motif_overlaps
            << '\n';
      }
    }
    const long long percent = static_cast<long long>(100 * (e + 1) / elements.size());
    if (percent > last) {
      std::cout << percent << "%..." << '\n';
      last = percent;
    }
  }
}

}  // namespace calvendo
