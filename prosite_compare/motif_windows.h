// Finding the windows that bear a motif with bit sets: for every residue value, the positions of
// a sequence that hold it, so that a motif's windows are the AND of its positions' sets shifted
// into place, with no window tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "sequence/convert_motif.h"
#include "sequence/sequence.h"

namespace calvendo {

class residue_index {
 public:
  explicit residue_index(const std::vector<s_sequence*>& sequences);
  std::size_t size() const { return sequences_.size(); }
  int length(std::size_t i) const { return sequences_[i]->length; }

  // The positions of a motif that exclude some residue value, rarest first, each with the ids of
  // the values it accepts.
  struct plan {
    const s_motif* motif = nullptr;
    struct constraint {
      int position;
      std::vector<int> accepted;
    };
    std::vector<constraint> constraints;
  };
  plan make_plan(const s_motif& motif) const;

  // The window starts of sequence i that bear the motif, ascending (every start 0..L for a motif
  // of no positions, none when the sequence is shorter than the motif): exactly the starts where
  // compare_sequence gives 1.
  void find_windows(std::size_t i, const plan& p, std::vector<int>& windows) const;

 private:
  using word = std::uint64_t;
  const std::vector<s_sequence*>& sequences_;
  std::vector<residue_mask> values_;
  std::vector<long long> frequency_;  // residues of each value over all sequences
  // The bit set of value v in sequence i starts at bits_[set_of_[i * values_.size() + v]], -1
  // when the value is absent; each set has words_of(i) words. Sequences read from FASTA files
  // hold at most 23 values (20 letters, B, Z and X), so the table stays small.
  std::vector<long long> set_of_;
  std::vector<word> bits_;
  int words_of(std::size_t i) const { return (sequences_[i]->length + 63) / 64; }
  // Scratch of find_windows, kept to avoid an allocation per call.
  mutable std::vector<word> result_, either_;
};

}  // namespace calvendo
