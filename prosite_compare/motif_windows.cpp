/*
 * Finds where motifs match in each protein using bit sets instead of comparing residue by residue.
 * The constructor gives each distinct residue mask an id and counts how often it occurs. For each
 * protein it stores one position bit set per mask the protein contains, located through set_of_.
 * make_plan turns a motif into a list of positions with the mask ids they accept, dropping
 * positions that accept every mask and ordering the rest from rarest to most common. find_windows
 * then ANDs the shifted position sets, constraint by constraint, into a bit set of window starts
 * and lists the starts left.
 */
#include "prosite_compare/motif_windows.h"

#include <algorithm>
#include <unordered_map>

#include "common/bits.h"

namespace calvendo {

residue_index::residue_index(const std::vector<s_sequence*>& sequences) : sequences_(sequences) {
  std::unordered_map<residue_mask, int> ids;
  auto id_of = [&](residue_mask r) {
    auto it = ids.find(r);
    if (it != ids.end()) return it->second;
    ids.emplace(r, static_cast<int>(values_.size()));
    values_.push_back(r);
    frequency_.push_back(0);
    return static_cast<int>(values_.size()) - 1;
  };
  for (const s_sequence* s : sequences)
    for (int j = 0; j < s->length; ++j) ++frequency_[id_of(s->residues[j])];

  const std::size_t num_values = values_.size();
  // Row i of set_of_ holds protein i's offsets into bits_. An entry of -1 marks a mask absent from
  // that protein, so no bit set is allocated for it.
  set_of_.assign(sequences.size() * num_values, -1);
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const s_sequence& s = *sequences[i];
    const std::size_t words = static_cast<std::size_t>(words_of(i));
    long long* set_of = set_of_.data() + i * num_values;
    for (int j = 0; j < s.length; ++j) {
      long long& set = set_of[ids[s.residues[j]]];
      if (set < 0) {
        // A protein's first occurrence of a mask appends words_of(i) zero words to bits_ and
        // records where they begin.
        set = static_cast<long long>(bits_.size());
        bits_.resize(bits_.size() + words, 0);
      }
      // Bit j of the set stands for position j; position 70, for example, sets bit 6 of the second
      // word.
      bits_[static_cast<std::size_t>(set) + static_cast<std::size_t>(j) / 64] |= word(1) << (j % 64);
    }
  }
}

residue_index::plan residue_index::make_plan(const s_motif& motif) const {
  plan p;
  p.motif = &motif;
  std::vector<long long> cost;
  for (int j = 0; j < motif.length; ++j) {
    plan::constraint c{j, {}};
    long long accepted = 0;
    for (std::size_t v = 0; v < values_.size(); ++v) {
      // A value is accepted when all its bits lie inside the motif's mask at this position. For
      // example, 0b0010 against mask 0b0110 passes, but 0b0011 does not.
      if ((values_[v] & motif.masks[j]) != values_[v]) continue;
      c.accepted.push_back(static_cast<int>(v));
      accepted += frequency_[v];
    }
    if (c.accepted.size() == values_.size()) continue;  // accepts every residue there is
    p.constraints.push_back(std::move(c));
    cost.push_back(accepted);
  }
  std::vector<std::size_t> order(cost.size());
  for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
  // Ordering by the summed frequency of accepted values puts the most selective positions first,
  // so find_windows can empty its result and stop early. The stable sort keeps position order
  // among ties.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cost[a] < cost[b]; });
  std::vector<plan::constraint> sorted;
  for (std::size_t c : order) sorted.push_back(std::move(p.constraints[c]));
  p.constraints = std::move(sorted);
  return p;
}

void residue_index::find_windows(std::size_t i, const plan& p, std::vector<int>& windows) const {
  windows.clear();
  const int length = sequences_[i]->length;
  const int m = p.motif->length;
  if (length < m) return;
  const int starts = length - m + 1;
  // Starts run from 0 to length - m; for example, length 100 and m 5 give 96 starts held in 2
  // words.
  const std::size_t words = static_cast<std::size_t>(starts + 63) / 64;
  const std::size_t set_words = static_cast<std::size_t>(words_of(i));
  result_.assign(words, ~word(0));
  // Bits past the last start are cleared so they can never be reported; for 96 starts, the second
  // word keeps only its low 32 bits.
  if (starts % 64 != 0) result_[words - 1] = (word(1) << (starts % 64)) - 1;
  const long long* set_of = set_of_.data() + i * values_.size();
  for (const plan::constraint& c : p.constraints) {
    // The positions that accept: one value's set, or the union of several.
    const word* accepting = nullptr;
    int found = 0;
    for (int v : c.accepted) {
      if (set_of[v] < 0) continue;
      const word* set = bits_.data() + set_of[v];
      // A single accepting set is read in place. A second one triggers a copy into either_, so the
      // stored sets in bits_ are never modified.
      if (found == 0) {
        accepting = set;
      } else {
        if (found == 1) {
          either_.assign(accepting, accepting + set_words);
          accepting = either_.data();
        }
        for (std::size_t t = 0; t < set_words; ++t) either_[t] |= set[t];
      }
      ++found;
    }
    // No accepted value occurs in this protein, so no window can match and windows stays empty.
    if (found == 0) return;
    // Window w needs position w + c.position accepted: shift the set down by c.position.
    const std::size_t skip = static_cast<std::size_t>(c.position) / 64;
    const int shift = c.position % 64;
    word any = 0;
    for (std::size_t t = 0; t < words; ++t) {
      const word low = t + skip < set_words ? accepting[t + skip] : 0;
      const word high = t + skip + 1 < set_words ? accepting[t + skip + 1] : 0;
      // Result bit b of word t takes accepting bits shift to 63 of word t + skip and bits 0 to
      // shift - 1 of the next word. For example, position 70 gives skip 1 and shift 6. Words past
      // set_words read as 0, so windows running beyond the protein fail.
      result_[t] &= shift == 0 ? low : (low >> shift) | (high << (64 - shift));
      any |= result_[t];
    }
    // Once no start survives, later constraints cannot add any back, so the search stops with
    // windows empty.
    if (any == 0) return;
  }
  // Each remaining bit is a start where every kept constraint held; positions that accept every
  // value were never checked.
  for_each_bit(result_.data(), words, [&](std::size_t start) { windows.push_back(static_cast<int>(start)); });
}

}  // namespace calvendo
