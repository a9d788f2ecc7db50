// Windows of sequences indexed by their fixed residues, so that the carriers of a motif are
// looked up instead of matched against every window.
//
// A motif position accepts a residue when the residue's mask is a subset of the position's mask.
// Residues are those the protein reader codes: one of the 20 letters, B, Z or X. A position
// whose mask holds all 20 bits is a wildcard; at any other position X never matches, and a
// letter, B or Z matches when it is a subset of the mask (B in a motif accepts N, D and B).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/misc.h"
#include "discovery/protein.h"

namespace tessorwind {

// Bit j set when position j of the motif is a wildcard.
unsigned wildcard_positions(const residue_mask* masks, int length);

// The windows of one length and one set of wildcard positions; each window carries an id.
class window_index {
 public:
  window_index(int length, unsigned wildcards) : length_(length), wildcards_(wildcards) {}
  // Every window of residues gets the id; with id -1 the window at start s gets the id s.
  void add_windows(const residue_mask* residues, int size, int id);
  // Call once after the last add.
  void finish();

  // Ids of the windows that match masks (of this length and these wildcards), ascending, once each.
  void find_carriers(const residue_mask* masks, std::vector<int>& ids) const;
  // The smallest such id, or -1.
  int find_first(const residue_mask* masks) const;

 private:
  template <class F>
  void for_each_key(const residue_mask* masks, F f) const;
  bool window_key(const residue_mask* residues, std::uint64_t& key) const;

  int length_;
  unsigned wildcards_;
  int bucket_shift_ = 0;                // a key's leading fixed residues name its bucket
  std::vector<std::uint64_t> entries_;  // key above the id bits, sorted
  std::vector<std::uint32_t> buckets_;  // first entry of every bucket, and the end
};

// The windows of the included proteins (ids are protein indices), one index per shape, each
// built the first time it is asked for.
class protein_windows {
 public:
  protein_windows(const std::vector<s_protein*>& proteins, std::vector<char> included)
      : proteins_(proteins), included_(std::move(included)), shapes_(9 * 256) {}
  const window_index& get(int length, unsigned wildcards);

 private:
  const std::vector<s_protein*>& proteins_;
  std::vector<char> included_;
  std::vector<std::unique_ptr<window_index>> shapes_;
};

}  // namespace tessorwind
