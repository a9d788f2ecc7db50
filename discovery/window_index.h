// Windows of sequences indexed by their fixed residues, so that the carriers of a motif are
// looked up instead of matched against every window.
//
// A motif position accepts a residue when the residue's mask is a subset of the position's mask.
// Residues are those the protein reader codes: one of the 20 letters, B, Z or X. A position
// whose mask holds all 20 bits is a wildcard; at any other position X never matches, and a
// letter, B or Z matches when it is a subset of the mask (B in a motif accepts N, D and B).
//
// An entry is a window: its sequence id (17 bits, below 131072) and its start (15 bits, below
// 32768), in 32 bits. Windows are sorted by the codes of their residues, read from one shared
// copy of the sequences, so that one sorted order serves every shape of a chain (shape_chains).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/misc.h"
#include "discovery/protein.h"

namespace tessorwind {

// Bit j set when position j of the motif is a wildcard.
unsigned wildcard_positions(const residue_mask* masks, int length);

// The added sequences as one code a residue, each followed by codes that lie past its end.
class window_codes {
 public:
  void add(const residue_mask* residues, int size, int id);
  const std::uint8_t* window(std::uint32_t entry) const;
  int size(int id) const { return sizes_[id]; }
  int num_ids() const { return static_cast<int>(sizes_.size()); }
  // Every window that starts with a residue a fixed position can accept, by id then start.
  std::vector<std::uint32_t> entries() const;
  std::vector<std::uint64_t>& seen() const { return seen_; }

 private:
  std::vector<std::uint8_t> codes_;
  std::vector<std::size_t> base_;
  std::vector<int> sizes_;  // -1 for an id never added
  mutable std::vector<std::uint64_t> seen_;  // scratch of the carrier lookups, one bit an id
};

// The windows sorted by their codes at a list of positions (the first one 0), then by entry.
class window_order {
 public:
  window_order(const window_codes& codes, const std::vector<int>& positions);
  // The entries whose codes at the first depth positions are key[0] to key[depth - 1].
  void find(const int* key, int depth, const std::uint32_t*& first, const std::uint32_t*& last) const;
  int num_positions() const { return static_cast<int>(positions_.size()); }
  int position(int k) const { return positions_[k]; }
  const window_codes& codes() const { return codes_; }

 private:
  const window_codes& codes_;
  std::vector<int> positions_;
  int bucket_positions_ = 0;  // the codes at the leading positions name a bucket
  std::vector<std::uint32_t> entries_;
  std::vector<std::uint32_t> buckets_;  // first entry of every bucket, and the end
};

// One shape looked up in an order whose leading positions are the shape's fixed positions.
class window_shape {
 public:
  // order may be null when every position is a wildcard.
  window_shape(const window_codes& codes, const window_order* order, int length, unsigned wildcards,
               bool ids_are_starts);
  // Ids of the windows that match masks (of this length and these wildcards), ascending, once each.
  void find_carriers(const residue_mask* masks, std::vector<int>& ids) const;
  // The smallest such id, or -1.
  int find_first(const residue_mask* masks) const;

 private:
  // Calls f(id, start) for every matching window; returns the number of ranges of entries met.
  template <class F>
  int for_each_window(const residue_mask* masks, F f) const;

  const window_codes* codes_;
  const window_order* order_;
  int length_;
  int shift_;     // the first fixed position, which the order reads as position 0
  int depth_;     // number of fixed positions
  bool bounded_;  // a wildcard at either end: windows must fit in their sequence
  bool ids_are_starts_;
};

// The windows of one length and one set of wildcard positions; each window carries an id.
class window_index {
 public:
  window_index(int length, unsigned wildcards) : length_(length), wildcards_(wildcards) {}
  // Every window of residues gets the id; with id -1 the window at start s gets the id s.
  void add_windows(const residue_mask* residues, int size, int id);
  // Call once after the last add.
  void finish();

  void find_carriers(const residue_mask* masks, std::vector<int>& ids) const { shape_->find_carriers(masks, ids); }
  int find_first(const residue_mask* masks) const { return shape_->find_first(masks); }

 private:
  int length_;
  unsigned wildcards_;
  bool ids_are_starts_ = false;
  window_codes codes_;
  std::unique_ptr<window_order> order_;
  std::unique_ptr<window_shape> shape_;
};

// The windows of the included proteins (ids are protein indices): one order per chain of shapes,
// each sorted the first time one of its shapes is asked for.
class protein_windows {
 public:
  protein_windows(const std::vector<s_protein*>& proteins, const std::vector<char>& included);
  window_shape get(int length, unsigned wildcards);

 private:
  window_codes codes_;
  std::vector<std::unique_ptr<window_order>> orders_;
};

}  // namespace tessorwind
